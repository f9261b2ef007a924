#pragma once
// The PvP corner's mode select (hub main layer 13): the seal count, the
// battle-point bar and three banners, the PvP boss list
// (PvPBoss_SelectBoss), silver robbery (PvPSilver_SelectOpponent) and
// treasure-piece robbery (PvPTreasure_SelectTreasure), each opened over the
// screen as its child. The hub opens the treasure list at once
// (GotoBattle_Treasure), so the banners show when the player backs out of
// it. The bar's refill opens the BP potion box, whose shop button switches
// the hub to the shop.
//
// Ownership: a main layer of the hub, freed by any hub layer switch; owns
// its nodes and the lists over it (children); its bar's timer goes with it.
// Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class BattlePointBar;

class PvPBattleSelectLayer : public ZRLayer {
public:
    static constexpr int kTitleText = 1508;
    static constexpr int kSealText = 55;
    static constexpr int kListZOrder = 10;

    // Autoreleased; null when it cannot be made.
    static PvPBattleSelectLayer* create();
    bool init() override;

    // Each opens its list over the screen; nothing when it cannot be made.
    void GotoBattle_Boss();
    void GotoBattle_Silver();
    void GotoBattle_Treasure();
    // The banners (touch-up-inside).
    void Battle1_Button(gx::Ref* sender, unsigned controlEvent);
    void Battle2_Button(gx::Ref* sender, unsigned controlEvent);
    void Battle3_Button(gx::Ref* sender, unsigned controlEvent);
    void OpenBP_Button(gx::Ref* sender, unsigned controlEvent);
    void GoShop_ButtonMsgBox(gx::Ref* sender, unsigned controlEvent);
    void UpdateBP(float dt);
    // Hides the banners and the bar while a list covers them.
    void update(float dt) override;
    // The treasure list was opened over the screen (the hub's way in).
    bool IsTreasureMode() const { return m_bTreasure; }

    BattlePointBar* GetBar() const { return m_pBar; }
    gx::ControlButton* GetBanner(int i) const { return i >= 0 && i < 3 ? m_pBanner[i] : nullptr; }
    gx::Label* GetSealLabel() const { return m_pSeals; }

protected:
    PvPBattleSelectLayer() = default;

private:
    void Init_Controls();
    // Puts the list over the screen, at the window's origin.
    void Open(gx::Node* list);

    gx::Node* m_pFrame = nullptr; // at the window centre
    BattlePointBar* m_pBar = nullptr;
    gx::Label* m_pSeals = nullptr;
    gx::ControlButton* m_pBanner[3] = {};
    bool m_bTreasure = false;
};
