#pragma once
// The opening story a new player sees before the guide comes: five pages,
// each a picture that fades in, drifts and fades out while its line types
// (TutoTypewriter), then a pause of 3 s and the tutorial itself
// (gsMainSelect::NewLayer(1) on the first-run scene, its parent). A touch
// completes the typing line, the next one turns the page; during the pause
// touches do nothing.
//
// Owned by the first-run scene; owns its nodes as children. Main thread only.

#include "tutorial/TutoTypewriter.h"
#include "ui/ZRLayer.h"

namespace gx {
class Label;
class Node;
class Sprite;
} // namespace gx

class layerTutoIntro : public ZRLayer {
public:
    static constexpr int kPages = 5;
    static constexpr float kPauseAfterStory = 3;
    enum ETEXT_STATE : int { ETEXT_TYPING = 0, ETEXT_COMPLETE = 1, ETEXT_CHANGING = 2 };

    static layerTutoIntro* create();
    bool init() override;

    void NextPage();
    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;
    void update(float dt) override;

    int GetPage() const { return m_nPage; }
    ETEXT_STATE GetTextState() const { return m_eTextState; }
    const TutoTypewriter& GetTypewriter() const { return m_Typewriter; }
    gx::Sprite* GetPicture() const { return m_pPicture; }
    gx::Label* GetLabel() const { return m_pLabel; }
    gx::Sprite* GetMarker() const { return m_pMarker; }
    gx::Node* GetFrame() const { return m_pFrame; }

protected:
    layerTutoIntro() = default;

private:
    void EndTyping();
    void StartTutorial();

    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::Label* m_pLabel = nullptr;
    gx::Sprite* m_pMarker = nullptr;
    TutoTypewriter m_Typewriter;
    // The page shown next.
    int m_nPage = 0;
    ETEXT_STATE m_eTextState = ETEXT_CHANGING;
};
