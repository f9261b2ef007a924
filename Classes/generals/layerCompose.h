#pragma once
// The compose screen: fuses two owned generals into a new one. The player
// fills the left and the right slot (the game data's multi-selection holds
// the cards placed) from a general list of purpose 7 made as a child, and
// presses compose; the server consumes both and returns the new general
// (ComposeReply). The screen then plays the card-pack film (AniGacha) and
// its own reveal of the new card, and shows it in the general detail view
// of the compose-result kind (11).
//
// Type 1 is the street's compose page (back: the town select page); type 0
// is made by the general list's detail view as the list's child, with the
// viewed general in the left slot (back: the list again).
//
// Ownership: owned by its parent; owns its nodes, the general list and the
// result detail view while shown (children), the reveal's nodes (children
// of the reveal frame, removed after each reveal) and the film (retained).
// A request out goes with the screen (its reply still changes the card
// list, ComposeReply); leaving during the reveal gives the bars back. Main
// thread only.

#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class Animation;
class ControlButton;
class Label;
class Node;
class ParticleSystem;
class Sprite;
} // namespace gx

class AniGacha;
class ZRCardData;

enum ELAYER_COMPOSE_TYPE : int {
    ELAYER_COMPOSE_TYPE_NONE = 0,
    ELAYER_COMPOSE_TYPE_GENERAL_LIST = 0,
    ELAYER_COMPOSE_TYPE_STREET = 1,
};

class layerCompose : public ZRLayer {
public:
    static constexpr int kFireworks = 5;
    static constexpr int kLightWipes = 3;

    // Autoreleased; null when it cannot be made.
    static layerCompose* create(ELAYER_COMPOSE_TYPE type);
    bool init(ELAYER_COMPOSE_TYPE type);

    // The rarity banner of the new card; "" outside 1..6 (no banner).
    static std::string RarityBanner(int rarity);

    ELAYER_COMPOSE_TYPE GetType() const { return m_eType; }
    void FrameBackEnable(bool enable);
    // The game data's selected card into the current side.
    void SetFrameSprite();
    // The next card picked goes into the left slot.
    void ClearPartner() { m_nSide = 0; }
    void CloseGeneralDetailView();

    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    void BtnSelectOK(gx::Ref* sender, unsigned controlEvent);
    void BtnGeneral(gx::Ref* sender, unsigned controlEvent);
    void BtnCompose(gx::Ref* sender, unsigned controlEvent);

    // ComposeReply's hand-over.
    void Composed();
    void RequestFailed();

    void StartAnimation();
    void EndOpenAnimation();
    void EndAnimation();
    void callFireWork();
    void AddFireWork();

    ZRCardData* GetSlotCard(int side) const { return side == 0 || side == 1 ? m_pCard[side] : nullptr; }
    int GetSide() const { return m_nSide; }
    bool IsFrameShown() const;
    bool IsRevealing() const { return m_bRevealing; }
    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetComposeButton() const { return m_pBtnCompose; }
    gx::ControlButton* GetSelectButton(int side) const {
        return side == 0 || side == 1 ? m_pBtnSelect[side] : nullptr;
    }
    gx::ControlButton* GetSlotButton(int side) const {
        return side == 0 || side == 1 ? m_pBtnSlot[side] : nullptr;
    }
    gx::Label* GetNameLabel(int side) const { return side == 0 || side == 1 ? m_pName[side] : nullptr; }
    gx::Sprite* GetBanner(int i) const { return i == 0 || i == 1 ? m_pBanner[i] : nullptr; }
    gx::Sprite* GetBackLine() const { return m_pBackLine; }
    int GetFireworkCount() const { return m_nFireworks; }

    void onExit() override;

protected:
    layerCompose() = default;
    ~layerCompose() override;

private:
    void BuildSide(int side, float x);
    void EmptySlot(int side);
    void FillSlot(int side, ZRCardData* card, const std::string& name);
    void UpdateComposeButton();
    void ReleaseBars();
    void ClearReveal();
    gx::Animation* Frames(const char* pattern, int first, int last, bool reversed) const;

    ELAYER_COMPOSE_TYPE m_eType = ELAYER_COMPOSE_TYPE_STREET;
    int m_nSide = 0;
    int m_nSavedType = 0;
    int m_nSavedViewMode = 0;
    bool m_bRevealing = false;
    ZRCardData* m_pCard[2] = {};

    gx::Node* m_pMainFrame = nullptr; // children
    gx::Node* m_pRevealFrame = nullptr;
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnCompose = nullptr;
    gx::ControlButton* m_pBtnSlot[2] = {};
    gx::ControlButton* m_pBtnSelect[2] = {};
    gx::Sprite* m_pThumb[2] = {};
    gx::Label* m_pHint[2][2] = {};
    gx::Label* m_pName[2] = {};

    // The reveal, in the reveal frame.
    gx::Sprite* m_pNewCard = nullptr;
    gx::Sprite* m_pWipe[kLightWipes] = {};
    gx::Sprite* m_pBanner[2] = {};
    gx::Sprite* m_pBackLine = nullptr;
    gx::ParticleSystem* m_pFirework[kFireworks] = {};
    int m_nFireworks = 0;
    AniGacha* m_pAniGacha = nullptr; // retained
};
