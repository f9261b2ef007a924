#pragma once
// The data source of a list screen: one row per record, in the order added,
// shown in a top-down GdTableView (made by GdTableView::CreateMenuList, with
// its thin scrollbar) whose rows are as wide as the view. It counts and
// sizes the rows, hands the table a reused cell refilled for its row or a
// new one, adds, removes and reloads, and tells which row a button in a
// cell belongs to (RowOf), so that row buttons need no row in their user
// data.
//
// A list class derives from gx::Ref (or another Ref base) and from
// ZRRowList<Record, Cell>:
//   - Record is a gx::Ref (the list retains its records);
//   - Cell is a gx::TableViewCell made by `new Cell(unsigned row, const
//     gx::Size& size, const Record* record)` and refilled by
//     `SetData(unsigned row, const Record* record)`; a cell made otherwise
//     overrides MakeCell and FillCell;
//   - CellReady binds a new cell's buttons (the list as their target) and
//     finishes a reused one.
// The list is also the table's delegate; cellTouched and the other delegate
// hooks do nothing unless overridden.
//
// Ownership: the list retains its records and its table view, which sits in
// the parent given to CreateTable (not retained); RemoveTable and the
// destructor take the table out of the parent. Main thread only.

#include "ui/GdTableView.h"

#include "gx/core/Log.h"
#include "gx/core/RefVector.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <type_traits>

template <class Record, class Cell>
class ZRRowList : public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    // The table, centred `offset` from the window centre in `parent`, rows
    // `rowHeight` tall, the scrollbar `scrollbarGap` points right of the
    // view's top-right corner. Once; null when it cannot be made.
    GdTableView* CreateTable(gx::Node* parent, const gx::Point& offset, const gx::Size& viewSize,
                             float rowHeight, float scrollbarGap) {
        if (!parent || m_pTableView)
            return m_pTableView;
        m_RowSize = gx::Size(viewSize.width, rowHeight);
        m_pTableView = GdTableView::CreateMenuList(this, this, parent, offset, viewSize, scrollbarGap);
        if (m_pTableView)
            m_pTableView->retain();
        return m_pTableView;
    }
    // Takes the table out of its parent (the rows stay).
    void RemoveTable() {
        if (!m_pTableView)
            return;
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
        m_pTableView->removeFromParent();
        m_pTableView->release();
        m_pTableView = nullptr;
    }

    // Appends (null ignored), reloading the table when asked.
    void AddRow(Record* record, bool reload) {
        if (!record)
            return;
        m_Rows.pushBack(record);
        if (reload)
            ReloadRows();
    }
    // Removes one row and, unless asked not to, reloads; a row out of range
    // is ignored.
    void RemoveRow(size_t row, bool reload = true) {
        if (row >= m_Rows.size())
            return;
        m_Rows.erase(row);
        if (reload)
            ReloadRows();
    }
    // Empties a list that has rows, and reloads.
    void RemoveAllRows() {
        if (m_Rows.size() == 0)
            return;
        m_Rows.clear();
        ReloadRows();
    }
    // Reloads the table and sizes the scrollbar to the content.
    void ReloadRows() {
        if (!m_pTableView)
            return;
        m_pTableView->reloadData();
        m_pTableView->setScrollbarSize(m_pTableView->getContainerSize().height);
    }

    size_t RowCount() const { return m_Rows.size(); }
    // The record of a row; null out of range.
    Record* RowAt(size_t row) const { return m_Rows.at(row); }
    const gx::RefVector<Record>& Rows() const { return m_Rows; }
    // The row whose cell holds `sender` (a button in a cell, or the cell);
    // -1 when it is in no cell of this list's rows.
    int RowOf(gx::Ref* sender) const {
        for (auto* node = dynamic_cast<gx::Node*>(sender); node; node = node->getParent()) {
            if (auto* cell = dynamic_cast<Cell*>(node)) {
                const size_t row = cell->getIdx();
                return row < m_Rows.size() ? static_cast<int>(row) : -1;
            }
        }
        return -1;
    }
    // The record of that row; null when there is none.
    Record* RecordOf(gx::Ref* sender) const {
        const int row = RowOf(sender);
        return row < 0 ? nullptr : m_Rows.at(static_cast<size_t>(row));
    }
    GdTableView* GetTableView() const { return m_pTableView; }
    const gx::Size& GetRowSize() const { return m_RowSize; }

    size_t cellCount(gx::TableView*) override { return m_Rows.size(); }
    gx::Size cellSizeAt(gx::TableView*, size_t) override { return m_RowSize; }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override {
        Record* record = m_Rows.at(idx);
        if (auto* cell = dynamic_cast<Cell*>(table->dequeueCell())) {
            FillCell(cell, idx, record);
            CellReady(cell, false);
            return cell;
        }
        Cell* cell = MakeCell(idx, record);
        if (cell)
            CellReady(cell, true);
        return cell;
    }

protected:
    ZRRowList() = default;
    ~ZRRowList() override { RemoveTable(); }
    ZRRowList(const ZRRowList&) = delete;
    ZRRowList& operator=(const ZRRowList&) = delete;

    // A new autoreleased cell for the row.
    virtual Cell* MakeCell(size_t row, Record* record) {
        if constexpr (std::is_constructible_v<Cell, unsigned, const gx::Size&, const Record*>) {
            auto* cell = new Cell(static_cast<unsigned>(row), m_RowSize, record);
            cell->autorelease();
            return cell;
        } else {
            (void)row;
            (void)record;
            gx::log("ZRRowList: this list's cells are made by its own MakeCell");
            return nullptr;
        }
    }
    // A reused cell refilled for the row.
    virtual void FillCell(Cell* cell, size_t row, Record* record) {
        if constexpr (requires { cell->SetData(static_cast<unsigned>(row), record); })
            cell->SetData(static_cast<unsigned>(row), record);
        else {
            (void)cell;
            (void)row;
            (void)record;
        }
    }
    // After a cell holds its row: `made` for a new one (bind its buttons).
    virtual void CellReady(Cell* cell, bool made) {
        (void)cell;
        (void)made;
    }

private:
    gx::RefVector<Record> m_Rows;
    gx::Size m_RowSize;
    GdTableView* m_pTableView = nullptr; // retained; child of the parent
};
