#pragma once
// The popup over the hub before an arena battle: the player's current deck
// of five with its totals and active team bonuses, the three deck tabs, the
// opponent (leader, nick, level, record, Facebook picture), and OK to
// fight. A deck switched here is the game data's current deck at once and
// is saved (the deck-change request layer) before the battle starts; OK
// then stores the opponent and the list kind in g_ArenaBattleData and
// replaces the hub with the battle scene.
//
// Added to the hub scene at the window centre by whoever chose the
// opponent; it copies the opponent it is given. Owns its nodes as
// children. Touch: one-touch handler at priority 1, swallowing. Main
// thread only.

#include "arena/BattleUser.h"

#include "gx/scene/Layer.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class ArenaConfirmParty : public gx::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kTouchTop = 350;

    static ArenaConfirmParty* create(BattleUser* opponent);

    void OKButton(gx::Ref* sender, unsigned controlEvent);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void DeckBtnUp(gx::Ref* sender, unsigned controlEvent);
    // The deck is saved (or was not changed): into the battle.
    void StartBattle();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    const BattleUser& GetOpponent() const { return m_Opponent; }
    gx::ControlButton* GetDeckTab(int deck) const { return deck >= 0 && deck < 3 ? m_pTabs[deck] : nullptr; }
    gx::Sprite* GetThumbnail(int slot) const { return slot >= 0 && slot < 5 ? m_pThumbs[slot] : nullptr; }
    gx::Label* GetTotalLabel(int total) const { return total >= 0 && total < 4 ? m_pTotals[total] : nullptr; }
    gx::Sprite* GetFacebookLogo() const { return m_pFacebookLogo; }
    bool IsStarting() const { return m_bStarting; }

private:
    ArenaConfirmParty() = default;
    bool initWith(BattleUser* opponent);
    void Init_Controls();
    void ChangeUIDeck();
    void SetCardArea();

    BattleUser m_Opponent;
    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pThumbs[5] = {};
    gx::Sprite* m_pSlotFrames[5] = {};
    gx::Node* m_pLeaderFrame = nullptr;
    gx::Label* m_pTotals[4] = {};
    gx::ControlButton* m_pTabs[3] = {};
    gx::Node* m_pBalloon = nullptr;
    gx::Sprite* m_pFacebookLogo = nullptr;
    bool m_bDeckSwitched = false;
    bool m_bStarting = false;
};
