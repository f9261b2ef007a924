#pragma once
// The continue screen after a defeat: continue the battle where it was lost
// for 10 gold (gold and bonus gold together), retreat to the hub, or one of
// four shortcuts into the hub's screens (scout, HP-up, power-up, treasure
// making), each of which abandons the battle.
//
// The continue: too little gold gives the shortfall box and nothing else;
// otherwise a confirmation, then "/store/Story_Continue.php". The client
// never takes the gold itself: the reply's balances replace the player's and
// the battle's continue count goes up by one; only then does the battle go
// on (the field battle at its enemy, or a new boss battle behind the closing
// doors, with the party's HP back and full morale). While the request is out
// and after a continue both buttons are off, so a second press pays nothing.
// A failed request (its box is the standard one) turns the buttons back on
// with nothing paid. In the first-run tutorial the continue is free and
// there are no shortcuts.
//
// Owned by the running scene (z-order kSceneZ), at the window centre; owns
// its controls and its top bar. Takes every touch. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
}

class objInfoUser;

class RetryLayer : public ZRLayer {
public:
    static constexpr int kSceneZ = 20;
    static constexpr int kContinuePrice = 10;
    static constexpr int kBoxZ = 100;
    static constexpr int kFullMoral = 12;
    static constexpr int kShortcutCount = 4;
    static constexpr const char* kContinuePath = "/store/Story_Continue.php";

    // Autoreleased; null on failure.
    static RetryLayer* create();
    bool init() override;

    void RetryButton(gx::Ref* sender, unsigned controlEvent);
    void Send_StoryContinue(gx::Ref* sender, unsigned controlEvent);
    void finish_StoryContinue(gx::Ref* sender);
    void ProcessJSON(const ZRReply& reply);
    void PostProcessNetwork(int result);
    void ContinueBattle();
    void ContinueZakoBattle();
    void ContinueBossBattle();
    void RetreatButton(gx::Ref* sender, unsigned controlEvent);
    void Popup_WarningRetreat();
    void RetreatOK(gx::Ref* sender, unsigned controlEvent);
    void BtnGoSelectGacha(gx::Ref* sender, unsigned controlEvent);
    void BtnGoHpUp(gx::Ref* sender, unsigned controlEvent);
    void BtnGoPowerUp(gx::Ref* sender, unsigned controlEvent);
    void BtnGoMakeTreasure(gx::Ref* sender, unsigned controlEvent);
    void EnableAllButtons();

    gx::ControlButton* GetContinueButton() const { return m_pContinueButton; }
    gx::ControlButton* GetRetreatButton() const { return m_pRetreatButton; }
    // Scout, HP-up, power-up, treasure making; null in the first-run tutorial.
    gx::ControlButton* GetShortcut(int i) const {
        return i >= 0 && i < kShortcutCount ? m_pShortcut[i] : nullptr;
    }
    objInfoUser* GetTopBar() const { return m_pTopBar; }

    void onEnter() override;
    bool onTouchBegan(gx::Touch* touch) override;

protected:
    RetryLayer() = default;
    void RequestDropped() override;

private:
    void Init_Controls();
    void Init_Shortcuts(gx::Node* group);
    void DisableAllButtons();
    // A new hub scene opening at the layer, the battle abandoned.
    static void GoToHub(int startLayer, int streetPage = -1, int townPage = -1);

    gx::ControlButton* m_pContinueButton = nullptr;      // child
    gx::ControlButton* m_pRetreatButton = nullptr;       // child
    gx::ControlButton* m_pShortcut[kShortcutCount] = {}; // under the group
    objInfoUser* m_pTopBar = nullptr;                    // child
    // A continue was paid for: nothing more is sent.
    bool m_bContinued = false;
};
