#pragma once
// A scroll view that shows a list of cells from a data source, one after the
// other along its direction (vertical unless set; Both counts as vertical).
// Vertically, cell 0 is at the top of the content (top-down fill, the
// default) or at its bottom (bottom-up); horizontally it is at the left. Only
// the cells that intersect the view exist: a cell that scrolls out goes to a
// queue of free cells (removed from the container), from which the data
// source takes cells again with dequeueCell, so scrolling makes no new cells
// once the queue holds enough.
//
// Coordinates: content points are in the container's space (origin at its
// lower-left corner); a cell is placed by its lower-left corner.
//
// Touch: as a scroll view, it claims touches that come down inside it without
// swallowing them, at its own priority (lists use 1). A tap on a cell (the
// finger stays within ScrollView::kTapThreshold) reports cellTouched to the
// delegate after the scroll view has ended the touch. Buttons in the cells
// (priority -2) are asked before the list and swallow what they claim, but
// share it with the list (Control.h): a tap on a cell button fires the button,
// and the list does not move (a tap never scrolls); a drag that starts on a
// cell button scrolls the list all the same, like one that starts between
// buttons, and the button then gets touch-up inside without tap-without-drag
// when the finger went more than ControlEvent::kTapSlop points, which is why
// buttons in cells act on tap-without-drag. The cell under a tap on a button
// is reported to cellTouched as well.
//
// reloadData asks the data source again for everything. The first load
// shows the start of the list (the top for top-down, else the bottom or
// left); later loads keep the distance scrolled from the start, clamped into
// the new bounds.
//
// Owns its cells (in use: through the container; free: retained by the
// queue); the data source and delegate are not owned: weak links, so one
// destroyed first is no longer asked (no cells) or told. Main thread only.

#include "gx/ui/ScrollView.h"
#include "gx/ui/TableViewCell.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <string>
#include <vector>

namespace gx {

enum class VerticalFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
public:
    static constexpr size_t kInvalidIndex = TableViewCell::kInvalidIndex;

    // Autoreleased; vertical, top-down; loads the data at once.
    static TableView* create(TableViewDataSource* source, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
    TableViewDataSource* getDataSource() const { return m_dataSource.get(); }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return m_tableDelegate.get(); }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    void reloadData();
    // Number of cells as of the last load.
    size_t getCellCount() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }

    // The cell shown at idx, or null when it is not shown.
    TableViewCell* cellAtIndex(size_t idx) const;
    // The shown cells by index.
    const std::vector<TableViewCell*>& getCellsInUse() const { return m_used; }
    // A free cell (autoreleased: the caller returns it from cellAt), or null.
    TableViewCell* dequeueCell();
    TableViewCell* dequeueCell(const std::string& identifier);
    size_t getFreeCellCount() const { return m_free.size(); }

    // The index of the cell at a content point, or kInvalidIndex.
    size_t indexFromOffset(const Point& contentPoint) const;
    // Lower-left corner of cell idx in content points.
    Point offsetFromIndex(size_t idx) const;

    // Asks the data source for the cell at idx again (when it is shown).
    void updateCellAtIndex(size_t idx);
    // The data source has one more cell, at idx / one fewer, the one at idx.
    void insertCellAtIndex(size_t idx);
    void removeCellAtIndex(size_t idx);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    TableView();
    ~TableView() override;
    // Places the cells for the new offset, then tells the delegate.
    void onScroll() override;
    // Ends the touch as the scroll view does, with no tap report; a cell the
    // touch highlighted is unhighlighted. For subclasses that tell taps
    // themselves.
    void endTouchWithoutTap(Touch* touch);

private:
    bool isVertical() const { return getDirection() != ScrollDirection::Horizontal; }
    void measure();
    void layoutVisible();
    void layoutOnce();
    void placeCell(TableViewCell* cell, size_t idx);
    void recycle(TableViewCell* cell);
    void recycleAll();
    void clearTouchedCell();
    // Distance along the list from its start to a content point.
    float distanceOf(const Point& contentPoint) const;
    size_t indexForDistance(float s) const;
    size_t usedPosition(size_t idx) const;  // position in m_used, or m_used.size()
    float startDistance() const;            // distance scrolled from the start
    Point offsetForDistance(float s) const; // the content offset for it

    WeakLink<TableViewDataSource> m_dataSource;  // not owned
    WeakLink<TableViewDelegate> m_tableDelegate; // not owned
    VerticalFillOrder m_fillOrder = VerticalFillOrder::TopDown;

    std::vector<float> m_starts;        // cell i spans [m_starts[i], m_starts[i + 1]) from the start
    std::vector<TableViewCell*> m_used; // by index; held by the container
    std::vector<TableViewCell*> m_free; // retained
    bool m_loaded = false;
    bool m_laying = false;
    bool m_relayout = false;

    TableViewCell* m_touchedCell = nullptr; // retained while highlighted
    const Touch* m_touchedBy = nullptr;
};

} // namespace gx
