#pragma once
// What a table view tells about its cells, besides the scroll view's
// callbacks. Not owned by the view. Main thread only.

#include "gx/ui/ScrollViewDelegate.h"

namespace gx {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap (a touch that did not move past ScrollView::kTapThreshold) ended
    // on the cell.
    virtual void cellTouched(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    // A finger came down on the cell; unhighlighted when it moves, lifts or
    // is cancelled (or the cell goes to the free queue).
    virtual void cellHighlighted(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void cellUnhighlighted(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    // The cell leaves the view for the free queue.
    virtual void cellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

} // namespace gx
