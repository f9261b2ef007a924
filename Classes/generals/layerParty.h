#pragma once
// The party screen (street page 1): the current deck's five slots with the
// leader in slot 0, the deck totals, the cost against the limit, the team
// bonuses the leader takes part in and the three deck tabs. A slot tap
// selects it (view modes: 0 overview, 1 member, 2 leader, 3 empty slot);
// Change opens the embedded general list (type 2), Clear empties the slot,
// Optimize forms the deck, Card management opens the member's detail view
// (kind 14) and from it the power-up or HP-up screen. Changes go into the
// game data at once and are sent on leaving or before a detail view opens
// (layerLoopNetworkParty, or layerLoopNetworkChangeDeck for a deck switch
// alone). During the first-run tutorial only the pointed slot and Change
// act at their steps, nothing is sent, and Optimize is the tutorial
// driver's event callback (forgotten when the screen goes).
//
// Ownership: owned by the street; owns its nodes, the embedded list (kept
// once made), the detail view and the upgrade screens (children while
// open). The team-bonus rows are loaded into the game data here and freed
// on Back. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class layerGeneralList;
class layerGeneralDetailView;
class layerPowerUp;
class layerHPUp;

enum ESG_VIEW_MODE : int {
    ESG_VIEW_MODE_OVERVIEW = 0,
    ESG_VIEW_MODE_MEMBER = 1,
    ESG_VIEW_MODE_LEADER = 2,
    ESG_VIEW_MODE_EMPTY = 3,
};

class layerParty : public ZRLayer {
public:
    static constexpr int kSlots = 5;
    // The selected slot 0..4, -1 none; the general list reads it.
    static int s_nSelectGeneralIndex;

    static layerParty* create();
    bool init() override;

    void EnableLayerGeneralList(bool show);
    void UpdateGUI();
    void ChangeViewMode(ESG_VIEW_MODE mode);
    void ChangeViewModeInformation();
    void ChangeDeck(int deck);
    void UpdateGUIFromParty(int deck);
    void UpdateMainGeneralThumbnail();
    void RunOptimize();
    void SendUpdatePartyAndDeck();
    void OpenLayerDetailView();
    void Enable(bool show);
    void EnableAction(float seconds, bool entering);
    void EndActionBack();

    void BtnClickBackTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnClickOptimizeTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnClickGeneralTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnClickDeck(gx::Ref* sender, unsigned controlEvent);
    void BtnClickChange(gx::Ref* sender, unsigned controlEvent);
    void BtnClickClear(gx::Ref* sender, unsigned controlEvent);
    void BtnClickCardMGNT(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewOK(gx::Ref* sender, unsigned controlEvent);
    void BtnClosePopupLayer(gx::Ref* sender, unsigned controlEvent);

    ESG_VIEW_MODE GetViewMode() const { return m_eViewMode; }
    layerGeneralList* GetGeneralList() const { return m_pGeneralList; }
    bool IsGeneralListShown() const { return m_bGeneralListShown; }
    layerGeneralDetailView* GetDetailView() const { return m_pDetailView; }
    layerPowerUp* GetPowerUp() const { return m_pPowerUp; }
    layerHPUp* GetHPUp() const { return m_pHPUp; }
    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetOptimizeButton() const { return m_pBtnOptimize; }
    gx::ControlButton* GetSlotButton(int i) const { return i >= 0 && i < kSlots ? m_pSlotBtn[i] : nullptr; }
    gx::ControlButton* GetDeckTab(int i) const { return i >= 0 && i < 3 ? m_pDeckTab[i] : nullptr; }
    // 0 large Card management, 1 large Change, 2 Clear, 3 small Card
    // management, 4 small Change.
    gx::ControlButton* GetModeButton(int i) const { return i >= 0 && i < 5 ? m_pModeBtn[i] : nullptr; }
    gx::Sprite* GetThumbnail(int i) const { return i >= 0 && i < kSlots ? m_pThumb[i] : nullptr; }
    gx::Sprite* GetSelectFrame() const { return m_pSelectFrame; }
    gx::Label* GetCostLabel() const { return m_pCostLabel; }
    gx::Label* GetTotalLabel(int i) const { return i >= 0 && i < 4 ? m_pTotal[i] : nullptr; }
    gx::Label* GetMemberName() const { return m_pMemberName; }
    gx::Node* GetBonusRow(int i) const { return i >= 0 && i < 2 ? m_pBonusRow[i] : nullptr; }
    gx::Sprite* GetBonusCard(int row, int i) const { return m_pBonusCard[row][i]; }
    gx::Sprite* GetBonusGrey(int row, int i) const { return m_pBonusGrey[row][i]; }
    gx::Label* GetBonusOwnedLabel(int row, int i) const { return m_pBonusOwned[row][i]; }
    gx::Label* GetBonusName(int row) const { return m_pBonusName[row]; }

protected:
    layerParty() = default;
    ~layerParty() override;

private:
    void BuildTitle();
    void BuildMain();
    void BuildOverview();
    void BuildMember();
    void BuildEmpty();
    void UpdateTotals();
    void UpdateBonuses();
    void DisableForTutorial();

    ESG_VIEW_MODE m_eViewMode = ESG_VIEW_MODE_OVERVIEW;
    layerGeneralList* m_pGeneralList = nullptr; // children while made
    bool m_bGeneralListShown = false;
    layerGeneralDetailView* m_pDetailView = nullptr;
    layerPowerUp* m_pPowerUp = nullptr;
    layerHPUp* m_pHPUp = nullptr;
    gx::Node* m_pTitleGroup = nullptr;
    gx::Node* m_pMainGroup = nullptr;
    gx::Node* m_pOverview = nullptr;
    gx::Node* m_pMember = nullptr;
    gx::Node* m_pEmpty = nullptr;
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnOptimize = nullptr;
    gx::ControlButton* m_pSlotBtn[kSlots] = {};
    gx::Sprite* m_pThumb[kSlots] = {};
    gx::Sprite* m_pSelectFrame = nullptr;
    gx::ControlButton* m_pModeBtn[5] = {};
    gx::ControlButton* m_pDeckTab[3] = {};
    gx::Label* m_pCostLabel = nullptr;
    gx::Label* m_pTotal[4] = {}; // STR, HP, INT, SPD
    // Member panel.
    gx::Label* m_pMemberName = nullptr;
    gx::Sprite* m_pMemberRarity = nullptr;
    gx::Sprite* m_pMemberMark[2] = {};
    gx::Label* m_pMemberCost = nullptr;
    gx::Label* m_pMemberStat[4] = {};
    gx::Node* m_pSkillRow[3] = {};
    gx::Sprite* m_pSkillIcon[3] = {};
    gx::Label* m_pSkillName[3] = {};
    gx::Label* m_pMagicName = nullptr;
    gx::Label* m_pMagicCost = nullptr;
    gx::Label* m_pMagicDesc = nullptr;
    // Bonus rows.
    gx::Node* m_pBonusRow[2] = {};
    gx::Sprite* m_pBonusCard[2][3] = {};
    gx::Sprite* m_pBonusGrey[2][3] = {};
    gx::Label* m_pBonusOwned[2][3] = {};
    gx::Label* m_pBonusName[2] = {};
    gx::Label* m_pBonusDesc[2] = {};
};
