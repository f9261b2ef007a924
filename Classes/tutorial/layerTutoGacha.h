#pragma once
// The tutorial's first recruit: the scout film, then the three starter
// generals of the result-card slots revealed one after the other (each card
// grows and fades in, stays, fades out), then the general detail view over
// the three result cards. It tells the tutorial driver when the detail view
// opens (step 14) and when the player closes it (step 15).
//
// Owned by the tutorial driver; owns its nodes as children and holds the
// film with one more reference until DeInit (the driver calls it before it
// frees the screen). The detail view is its child. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class Node;
class Sprite;
} // namespace gx

class AniGacha;

class layerTutoGacha : public ZRLayer {
public:
    static constexpr int kCards = 3;
    static constexpr float kRevealScale = 1.1666666f;
    static constexpr float kStartScale = 0.1f;
    static constexpr int kDetailKind = 3;

    static layerTutoGacha* create();
    bool init() override;

    // The detail view was closed (its back or OK).
    void CloseGeneralDetailView();
    // Releases the film and its sound.
    void DeInit();

    int GetRevealCount() const { return m_nReveal; }
    AniGacha* GetFilm() const { return m_pAniGacha; }
    gx::Sprite* GetCard() const { return m_pCard; }
    gx::Node* GetDetailView() const { return m_pDetailView; }
    gx::Node* GetRevealFrame() const { return m_pFrame2; }

protected:
    layerTutoGacha() = default;
    ~layerTutoGacha() override;

private:
    void StartFilm();
    void EndFilm();
    void RevealNext();
    void OpenDetailView();

    gx::Node* m_pFrame1 = nullptr;
    gx::Node* m_pFrame2 = nullptr;
    gx::Sprite* m_pCard = nullptr;
    gx::Node* m_pDetailView = nullptr; // child
    AniGacha* m_pAniGacha = nullptr;   // retained until DeInit
    int m_nReveal = 0;
    bool m_bFilm = false;
};
