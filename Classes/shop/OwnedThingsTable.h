#pragma once
// The table of the game data's owned treasures or materials, five to a row
// (rows of type Cell, made by `new Cell(row, size, kind)` and refilled by
// SetData(row)), with its scrollbar: the treasure picker's (listTreasure)
// and the inventory's (listInventory). A tap on a row finds the slot under
// the finger (UpgradeRules::SlotAt: the right edge is the fifth slot, a slot
// past the list none) and hands it to the owner's handler with whether the
// row shows it usable. Scrolling and building a row forget the last slot.
//
// Ownership: the screen owns the list (one reference); the table view is a
// child of the parent given to CreateTableView, retained by the list, which
// is its data source and delegate and takes it out when it goes. The owner
// is not retained: it calls Detach before it goes. Main thread only.

#include "data/ZRGameData.h"
#include "generals/UpgradeRules.h"
#include "shop/OwnedThingsSort.h"
#include "ui/GdTableView.h"

#include "gx/core/Ref.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <functional>
#include <utility>

template <class Cell, class Kind>
class OwnedThingsTable : public gx::Ref, public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    // The slot of the owned list touched and whether it is usable.
    using Touched = std::function<void(int slot, bool usable)>;

    explicit OwnedThingsTable(Touched touched) : m_Touched(std::move(touched)) {}
    ~OwnedThingsTable() override {
        if (!m_pTableView)
            return;
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
        m_pTableView->removeFromParent();
        m_pTableView->release();
    }

    // The table of viewSize centred (x, y) from the window centre in parent,
    // its scrollbar `gap` points right of its top-right corner; once.
    // `materials`: the rows list the owned materials.
    void Create(gx::Node* parent, float x, float y, const gx::Size& viewSize, const gx::Size& cellSize,
                Kind kind, bool materials, float gap) {
        if (!parent || m_pTableView)
            return;
        m_eKind = kind;
        m_bMaterials = materials;
        m_CellSize = cellSize;
        m_pTableView = GdTableView::CreateMenuList(this, this, parent, gx::Point(x, y), viewSize, gap);
        if (m_pTableView)
            m_pTableView->retain();
    }
    void Reload() {
        m_nLastSlot = -1;
        if (!m_pTableView)
            return;
        m_pTableView->reloadData();
        m_pTableView->setScrollbarSize(m_pTableView->getContainerSize().height);
    }
    void setVisible(bool visible) {
        if (m_pTableView)
            m_pTableView->setVisible(visible);
    }
    // Sorts the game data's list of this table (OwnedThingsSort) and reloads.
    void ChangeSort(int sortKind) {
        ZRGameData* data = ZRGameData::GetInst();
        if (m_bMaterials && data->m_pMaterialList)
            OwnedThingsSort::SortMaterials(*data->m_pMaterialList, sortKind);
        else if (!m_bMaterials && data->m_pTreasureList)
            OwnedThingsSort::SortTreasures(*data->m_pTreasureList, sortKind);
        Reload();
    }
    void Detach() { m_Touched = nullptr; }

    size_t cellCount(gx::TableView*) override { return (OwnedCount() + 4) / 5; }
    gx::Size cellSize(gx::TableView*) override { return m_CellSize; }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override {
        m_nLastSlot = -1;
        const auto row = static_cast<unsigned>(idx);
        if (auto* cell = dynamic_cast<Cell*>(table->dequeueCell())) {
            cell->SetData(row);
            return cell;
        }
        auto* cell = new Cell(row, m_CellSize, m_eKind);
        cell->autorelease();
        return cell;
    }
    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override {
        auto* row = dynamic_cast<Cell*>(cell);
        auto* view = dynamic_cast<GdTableView*>(table);
        if (!row || !view)
            return;
        const int slot = UpgradeRules::SlotAt(static_cast<int>(cell->getIdx()), view->m_ptLastTap.x,
                                              m_CellSize.width, static_cast<int>(OwnedCount()));
        m_nLastSlot = slot;
        if (slot < 0 || !m_Touched)
            return;
        // The handler may take the screen away: keep this list to the end.
        gx::RefGuard keep(this);
        Touched touched = m_Touched;
        touched(slot, row->IsEnable(slot % 5));
    }
    void scrollViewScrolled(gx::ScrollView*) override { m_nLastSlot = -1; }

    GdTableView* GetTableView() const { return m_pTableView; }
    int GetLastSlot() const { return m_nLastSlot; }
    Kind GetKind() const { return m_eKind; }

private:
    size_t OwnedCount() const {
        const ZRGameData* data = ZRGameData::GetInst();
        if (m_bMaterials)
            return data->m_pMaterialList ? data->m_pMaterialList->size() : 0;
        return data->m_pTreasureList ? data->m_pTreasureList->size() : 0;
    }

    Touched m_Touched;
    Kind m_eKind{};
    bool m_bMaterials = false;
    gx::Size m_CellSize;
    int m_nLastSlot = -1;
    GdTableView* m_pTableView = nullptr; // child of the parent, retained
};
