#pragma once
// The inventory (street page 17): the owned treasures and materials in two
// tabs, each a sortable table of rows of five (listInventory). A treasure
// touched opens its popup (layerTreasureDetailView), whose OK leads to the
// street's general list (page 10) to pick the general to power up, the
// treasure staying chosen. The street binds its own handler to the back
// button (GetBackButton).
//
// Ownership: the street's page; owns its nodes, both tables' lists (one
// reference each, detached on destruction) and the popup while shown. Main
// thread only.

#include "data/ZRGameDataTypes.h"
#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Node;
} // namespace gx

class listInventory;
class layerTreasureDetailView;

class layerInventory : public ZRLayer {
public:
    // The tab shown last, across visits.
    static int s_eTabInventoryKind;

    static layerInventory* create();
    bool init() override;

    void SelectTab(EINVENTORY_KIND kind);
    void EnableLayer(bool show);
    void EnableEquipmentDetailView(bool open);
    void UpdateTTFCNT(EINVENTORY_KIND kind);
    // A slot of a table touched (listInventory).
    void ItemTouched(EINVENTORY_KIND kind, int slot, bool usable);

    void BtnTabLeft(gx::Ref* sender, unsigned controlEvent);
    void BtnTabRight(gx::Ref* sender, unsigned controlEvent);
    void BtnSortListTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnPopupSortSelect(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewBackTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetSortButton() const { return m_pBtnSort; }
    gx::Label* GetCountLabel() const { return m_pCount; }
    gx::Label* GetTitleLabel() const { return m_pTitle; }
    listInventory* GetList(EINVENTORY_KIND kind) const {
        return kind == EINVENTORY_MATERIAL ? m_pMaterials : m_pTreasures;
    }
    layerTreasureDetailView* GetDetailView() const { return m_pDetail; }
    bool IsShown() const { return m_bShown; }

protected:
    layerInventory() = default;
    ~layerInventory() override;

private:
    EINVENTORY_KIND Tab() const {
        return s_eTabInventoryKind == EINVENTORY_MATERIAL ? EINVENTORY_MATERIAL : EINVENTORY_TREASURE;
    }

    gx::Node* m_pFrame = nullptr; // child
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnSort = nullptr;
    gx::Label* m_pCount = nullptr;
    gx::Label* m_pTitle = nullptr;
    gx::Label* m_pTitleShadow = nullptr;
    gx::Node* m_pPanel[2] = {};
    gx::Node* m_pTabFrame[2] = {};
    gx::Node* m_pHeader[2] = {};
    listInventory* m_pTreasures = nullptr;        // one reference
    listInventory* m_pMaterials = nullptr;        // one reference
    layerTreasureDetailView* m_pDetail = nullptr; // child while shown
    bool m_bShown = true;
};
