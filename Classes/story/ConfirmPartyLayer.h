#pragma once
// The party confirmation before a story or PvP boss battle (story kind 2 of
// g_StoryBattleData): the current deck's five generals and the borrowed ally
// as a sixth, the party's totals, the deck's complete team bonuses, the
// three deck tabs and the four battle items. OK saves a changed deck first
// (layerLoopNetworkChangeDeck; the battle waits for it), hands the chosen
// items to the game data's battle-item flags, plays a voice line, closes the
// doors and, behind them, starts the battle (StoryBattleScene); a start
// that fails shows its own box and leaves this screen usable.
//
// Silver: choosing items only previews their price (what is left after them
// decides which other items can still be chosen); nothing is taken here. A
// story start takes the balance the server's reply gives; a PvP boss start,
// which the server is not told the items of, takes their price once it
// succeeded. The totals show what the battle applies: items 0 and 1 raise
// the STR and the HP of every party card, the ally's included, by 5 %.
//
// Deck tabs switch the current deck here and in the game data; leaving
// without a start (Back, or any removal) puts the deck the screen opened
// with back, so the client's deck never drifts from the server's.
//
// Touch: below the top bar (y 350 and lower, from the window centre) the
// screen takes every touch (none during a tutorial), and a tap on a card
// picture opens its card sheet.
//
// Ownership: a child of the ally list; owns its nodes and the deck save
// while it runs. The doors on the running scene call it back once; they
// swallow every touch meanwhile. Main thread only.

#include "gx/scene/Layer.h"

#include <vector>

namespace gx {
class ControlButton;
class Scene;
class Label;
class Sprite;
} // namespace gx

class ZRCard;
class ZRCardData;

class ConfirmPartyLayer : public gx::Layer {
public:
    static constexpr int kItems = 4;
    static constexpr int kSlots = 6;
    static constexpr int kAllySlot = 5;
    static constexpr int kTouchPriority = 1;
    static constexpr int kItemPrice[kItems] = {400, 400, 300, 300};
    // Items 0 and 1: STR and HP x 1.05.
    static constexpr double kItemBoost = 1.05;
    static constexpr int kVoices[7] = {6, 7, 12, 27, 58, 107, 130};

    // Autoreleased; null when it cannot be made.
    static ConfirmPartyLayer* create();
    bool init() override;

    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void DeckBtnUp(gx::Ref* sender, unsigned controlEvent);
    void ChangeUIDeck(int deck);
    void SetCardArea();
    void DrawCardInfo(const ZRCard* card, const gx::Point& position, int slot);
    // The total of STR (0) or HP (1), with or without the item's boost.
    void TeamStatChange(int stat, bool boosted);
    void SetItemButton();
    void CheckItemUsable(gx::ControlButton* button);
    void itemBtnUp(gx::Ref* sender, unsigned controlEvent);
    void OKButton(gx::Ref* sender, unsigned controlEvent);
    void ChangeBossBattle();
    void StartStoryBattle();
    void StartBossBattle();
    void PlayRandomVoice();

    bool onTouchBegan(gx::Touch* touch) override;
    void onExit() override;

    // What the screen shows and holds.
    int GetOpenDeck() const { return m_nOpenDeck; }
    int GetTotalSTR() const { return m_nSTR; }
    int GetTotalHP() const { return m_nHP; }
    int GetTotalINT() const { return m_nINT; }
    float GetTotalSPD() const { return m_fSPD; }
    // STR, HP, INT, SPD.
    gx::Label* GetValueLabel(int i) const { return i >= 0 && i < 4 ? m_pValue[i] : nullptr; }
    gx::Sprite* GetCardPicture(int slot) const {
        return slot >= 0 && slot < kSlots ? m_pPicture[slot] : nullptr;
    }
    gx::Sprite* GetCardFrame(int slot) const {
        return slot >= 0 && slot < kSlots ? m_pFrameSprite[slot] : nullptr;
    }
    gx::ControlButton* GetDeckButton(int deck) const {
        return deck >= 0 && deck < 3 ? m_pDeckButton[deck] : nullptr;
    }
    gx::ControlButton* GetItemButton(int item) const {
        return item >= 0 && item < kItems ? m_pItemButton[item] : nullptr;
    }
    bool IsItemSelected(int item) const { return item >= 0 && item < kItems && m_bItem[item]; }
    const std::vector<int>& GetSelectionOrder() const { return m_vecOrder; }
    // The price of the chosen items, shown but not taken.
    int GetSpent() const { return m_nSpent; }
    gx::Sprite* GetBalloonPointer() const { return m_pBalloonPointer; }
    gx::Label* GetBalloonLabel() const { return m_pBalloonLabel; }
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    // The team-bonus lines shown (name, effect).
    const std::vector<gx::Label*>& GetBonusLabels() const { return m_vecBonusLabels; }
    bool IsStarting() const { return m_bStarting; }

protected:
    ConfirmPartyLayer() = default;
    ~ConfirmPartyLayer() override;

private:
    void Init_Controls();
    void MakeStatRow();
    void MakeTeamBonus();
    // Totals from the current deck and the ally, with the items chosen.
    void ComputeTotals();
    void ShowTotals();
    // The card a picture slot shows; null for an empty slot.
    const ZRCard* CardOf(int slot) const;
    // Silver left after the chosen items' price.
    int SilverLeft() const;
    void UpdateBalloon();
    // The battle did not start: OK may be pressed again.
    void StartFailed();
    // The scene of a started battle replaces the running one; null: the start failed.
    void EnterBattle(gx::Scene* scene);
    void MoveTutorialDriver(gx::Scene* scene);

    int m_nOpenDeck = 0;
    int m_nSTR = 0;
    int m_nHP = 0;
    int m_nINT = 0;
    float m_fSPD = 0;
    gx::Label* m_pValue[4] = {};
    gx::Sprite* m_pPicture[kSlots] = {};
    gx::Sprite* m_pFrameSprite[kSlots] = {};
    gx::ControlButton* m_pDeckButton[3] = {};
    gx::ControlButton* m_pItemButton[kItems] = {};
    bool m_bItem[kItems] = {};
    std::vector<int> m_vecOrder;
    int m_nSpent = 0;
    gx::Sprite* m_pBalloonPointer = nullptr;
    gx::Label* m_pBalloonLabel = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pOKButton = nullptr;
    std::vector<gx::Label*> m_vecBonusLabels;
    gx::Node* m_pFrame = nullptr;
    // OK was pressed: a second press does nothing until a start fails.
    bool m_bStarting = false;
    // The battle scene took over: the deck stays as it is.
    bool m_bStarted = false;
};
