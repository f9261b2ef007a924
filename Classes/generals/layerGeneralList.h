#pragma once
// The general list: the player's generals as thumbnails, five a row, sorted
// by a chosen key, for the purpose in s_eType, set by the opener just
// before create:
//   0 street page 2: browse (view mode 0) and sell several (mode 1); a card
//     opens the detail view of kind 6 (power-up, HP-up, compose);
//   2 the party screen's Change (1 is taken as 2): choose a card for the
//     party's selected slot (mode 4), detail kind 0;
//   5 street page 10 or the treasure workshop: browse (mode 8), kind 6;
//   6 street page 14 or the HP-up screen: choose up to 10 materials (mode 3)
//     from the candidate list, which this screen rebuilds; the HP-up screen
//     binds GetMaterialOKButton;
//   7 the composition screen: choose the partner (mode 9), kind 9.
// The back button (GetBackButton, touch-down) leads by type: street page 0
// (0, 5), the party screen hiding the list (1, 2), street page 13 (6), the
// composition screen (7). Openers may replace its handler.
//
// Ownership: owned by its parent; owns its nodes, the table's data source
// (listGeneralList, one reference, detached on destruction), the open
// detail view, power-up and HP-up screens (children). A sale's request goes
// with the screen. Main thread only.

#include "data/ZRGameDataTypes.h"
#include "generals/listGeneralList.h"
#include "ui/ZRLayer.h"

#include <string>
#include <vector>

namespace gx {
class ControlButton;
class Label;
class Node;
} // namespace gx

class ZRCardData;
class ZRFormBody;
class layerGeneralDetailView;
class layerPowerUp;
class layerHPUp;

enum EENABLE_ACTION_KIND : int {
    EENABLE_ACTION_KIND_NONE = 0,
    EENABLE_ACTION_KIND_BACK = 1,
    EENABLE_ACTION_KIND_SELECT = 2,
};

class layerGeneralList : public ZRLayer {
public:
    static constexpr const char* kSellPath = "/commander/MgrHero_Remove.php";
    static constexpr int kMaxSelect = 10;
    static constexpr float kSlide = 640;

    // The purpose of the next list (read when it is made).
    static int s_eType;

    // Autoreleased; null when it cannot be made.
    static layerGeneralList* create();
    bool init() override;

    int GetType() const { return m_nType; }
    EVIEW_MODE GetViewMode() const { return static_cast<EVIEW_MODE>(listGeneralList::s_eViewMode); }
    ESORT_KIND GetSort() const { return m_eSort; }
    listGeneralList* GetList() const { return m_pList; }
    layerGeneralDetailView* GetDetailView() const { return m_pDetailView; }
    layerPowerUp* GetPowerUp() const { return m_pPowerUp; }
    layerHPUp* GetHPUp() const { return m_pHPUp; }
    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetSortButton() const { return m_pBtnSort; }
    gx::ControlButton* GetSellButton() const { return m_pBtnDismissal; }
    gx::ControlButton* GetSelectOKButton() const { return m_pBtnSelectOK; }
    gx::ControlButton* GetMaterialOKButton() const { return m_pBtnMaterialOK; }
    gx::Label* GetCountLabel() const { return m_pCount; }
    gx::Label* GetSellCountLabel() const { return m_pSellCount; }
    gx::Label* GetSellSilverLabel() const { return m_pSellSilver; }
    gx::Label* GetMaterialLabel(int i) const { return i >= 0 && i < 3 ? m_pMaterial[i] : nullptr; }
    gx::Node* GetSellGroup() const { return m_pSellGroup; }

    void EnableLayer(bool show);
    void EnableAction(float seconds, bool entering, EENABLE_ACTION_KIND kind);
    void EndActionBackBtn();
    void EndActionSelectBtn();
    // Opens (true) or closes the detail view; closing shows the list again
    // unless keepListHidden.
    void EnableGeneralDetailView(bool open, bool keepListHidden = false);
    // For the power-up and HP-up screens: false shows the list again with a
    // 0.2 s slide-in and hides that screen; remove* take it out.
    void EnableLayerPowerUp(bool show, bool slide = true);
    void EnableLayerHPUp(bool show, bool slide = true);
    void removeLayerPowerUp();
    void removeLayerHPUp();
    void UpdateGeneralCNT();
    void UpdateGUIDisissalCNT();
    void UpdateSelectMaterialCNT();

    // A card button of the table (listGeneralList).
    void CardTapped(ZRCardData* card);

    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    void BtnSort(gx::Ref* sender, unsigned controlEvent);
    void BtnPopupSortSelect(gx::Ref* sender, unsigned controlEvent);
    void BtnDismissal(gx::Ref* sender, unsigned controlEvent);
    void BtnSelectOK(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgSelectOK(gx::Ref* sender, unsigned controlEvent);
    void finish_MultiFire(gx::Ref* sender);
    void BtnDetailViewBack(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewOK(gx::Ref* sender, unsigned controlEvent);

    void update(float dt) override;

    // The sort button's text of a kind.
    static int SortTextId(ESORT_KIND kind);
    // "fm_mc_sq=a&fm_mc_sq2=b&..." for the cards.
    static ZRFormBody SellBodyOf(const std::vector<ZRCardData*>& cards);

protected:
    layerGeneralList() = default;
    ~layerGeneralList() override;

private:
    void BuildHeader();
    void BuildSelling();
    void BuildMaterials();
    void RebuildCandidates();
    // The party-mode choice goes into the party's selected slot.
    void PutIntoParty();
    void SetSellMode(bool on);

    int m_nType = 0;
    ESORT_KIND m_eSort = ESORT_DECK;
    listGeneralList* m_pList = nullptr; // one reference
    gx::Node* m_pMainGroup = nullptr;   // children
    gx::Node* m_pTitleGroup = nullptr;
    gx::Node* m_pSubBarGroup = nullptr;
    gx::Node* m_pSellGroup = nullptr;
    gx::Node* m_pMaterialGroup = nullptr;
    gx::Node* m_pMainBox = nullptr;
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnSort = nullptr;
    gx::ControlButton* m_pBtnDismissal = nullptr;
    gx::ControlButton* m_pBtnSelectOK = nullptr;
    gx::ControlButton* m_pBtnMaterialOK = nullptr;
    gx::Label* m_pSellLabel = nullptr; // text 433
    gx::Label* m_pSellCount = nullptr;
    gx::Label* m_pSellSilver = nullptr;
    gx::Label* m_pMaterial[3] = {}; // selected, silver, HP
    gx::Label* m_pCount = nullptr;
    layerGeneralDetailView* m_pDetailView = nullptr; // children while open
    layerPowerUp* m_pPowerUp = nullptr;
    layerHPUp* m_pHPUp = nullptr;
    bool m_bPowerUpFromList = false;
    std::vector<ZRCardData*> m_vecSelling; // the cards of the sale out
};
