#pragma once
// Where a table view gets its cells. A module class implements it (often
// together with TableViewDelegate); the table view does not own it, so it
// must outlive the view or be cleared. Main thread only.

#include "gx/core/Size.h"

#include <cstddef>

namespace gx {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual size_t cellCount(TableView* table) = 0;
    // The size of every cell, unless cellSizeAt says otherwise.
    virtual Size cellSize(TableView* table) {
        (void)table;
        return Size();
    }
    virtual Size cellSizeAt(TableView* table, size_t idx) {
        (void)idx;
        return cellSize(table);
    }
    // The cell to show at idx: a dequeued one (TableView::dequeueCell) set
    // up for idx, or a new autoreleased one. Null shows nothing there.
    virtual TableViewCell* cellAt(TableView* table, size_t idx) = 0;
};

} // namespace gx
