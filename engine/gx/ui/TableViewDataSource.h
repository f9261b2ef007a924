#pragma once
// Where a table view gets its cells. A module class implements it (often
// together with TableViewDelegate); the table view does not own it, and
// shows no cells once it is destroyed. Main thread only.

#include "gx/core/Size.h"
#include "gx/core/WeakTarget.h"

#include <cstddef>

namespace gx {

class TableView;
class TableViewCell;

class TableViewDataSource : public WeakTarget {
public:
    ~TableViewDataSource() override = default;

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
