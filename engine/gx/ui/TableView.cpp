/*
 * Shows a list of cells while keeping nodes just for those in view. measure turns the data
 * source's cell sizes into running start distances, and the geometry helpers convert between
 * these, points and offsets for the current direction and fill order. Each offset change reaches
 * onScroll, where a layout recycles the cells that left and asks the data source for those that
 * came in. Cells in use are kept sorted by index, which the lookups rely on; recycled ones wait in
 * a queue that holds a reference to each. Reloads, inserts and removals measure again and then
 * move the content, which triggers the layout.
 */
#include "gx/ui/TableView.h"

#include "gx/input/Touch.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <algorithm>

namespace gx {

namespace {
// Nested layouts (a data source or delegate that scrolls from its callback)
// are redone after the running one, at most this many times.
constexpr int kMaxRelayouts = 4;
} // namespace

TableView::TableView() = default;

TableView::~TableView() {
    // The queue owns a reference to each waiting cell; cells in use are held by the container.
    for (TableViewCell* c : m_free)
        c->release();
    m_free.clear();
    GX_SAFE_RELEASE(m_touchedCell);
}

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize, Node* container) {
    auto* t = new TableView();
    if (!t->initWithViewSize(viewSize, container)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    t->setDataSource(source);
    t->reloadData();
    return t;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    setDirection(ScrollDirection::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    // The same object is kept twice: here for the cell calls, and in the base class for the scroll
    // and zoom calls.
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == m_fillOrder)
        return;
    m_fillOrder = order;
    if (m_loaded) {
        m_loaded = false; // a new order starts at the start again
        reloadData();
    }
}

// --- geometry ---------------------------------------------------------------

void TableView::measure() {
    size_t n = m_dataSource ? m_dataSource->cellCount(this) : 0;
    // One entry more than there are cells: extents 50, 30 and 20 give 0, 50, 80, 100, so cell i
    // spans entries i to i + 1 and the last is the total. Negative extents count as 0, which keeps
    // the list in order for the binary searches.
    m_starts.assign(n + 1, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        Size s = m_dataSource->cellSizeAt(this, i);
        m_starts[i + 1] = m_starts[i] + std::max(0.0f, isVertical() ? s.height : s.width);
    }
    float total = m_starts.back();
    const Size& view = getViewSize();
    setContainerSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
}

float TableView::distanceOf(const Point& p) const {
    if (!isVertical())
        return p.x;
    // y grows upward but a top-down list counts from the top, so with a total of 100 a point at y
    // = 90 is at distance 10.
    if (m_fillOrder == VerticalFillOrder::TopDown)
        return m_starts.empty() ? 0 : m_starts.back() - p.y;
    return p.y;
}

size_t TableView::indexForDistance(float s) const {
    size_t n = getCellCount();
    if (n == 0 || s < 0 || s >= m_starts.back())
        return kInvalidIndex;
    // Finds the first start beyond s and steps back one. With starts 0, 50, 80, 100, a distance of
    // 50 gives cell 1, so a cell includes its start but not its end. Cells of zero extent are
    // passed over.
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), s);
    return std::min(static_cast<size_t>(it - m_starts.begin()) - 1, n - 1);
}

size_t TableView::indexFromOffset(const Point& contentPoint) const {
    return indexForDistance(distanceOf(contentPoint));
}

Point TableView::offsetFromIndex(size_t idx) const {
    if (idx >= getCellCount())
        return Point();
    if (!isVertical())
        return Point(m_starts[idx], 0);
    if (m_fillOrder == VerticalFillOrder::TopDown)
        return Point(0, m_starts.back() - m_starts[idx + 1]);
    return Point(0, m_starts[idx]);
}

// The inverse of startDistance, for content at scale 1. In a top-down list the minimum offset
// shows the start: a view of 60 over a total of 100 has a minimum of -40, so distance 10 gives y =
// -30.
Point TableView::offsetForDistance(float s) const {
    if (!isVertical())
        return Point(-s, 0);
    if (m_fillOrder == VerticalFillOrder::TopDown)
        return Point(0, minContainerOffset().y + s);
    return Point(0, -s);
}

float TableView::startDistance() const {
    Point offset = getContentOffset();
    if (!isVertical())
        return -offset.x;
    if (m_fillOrder == VerticalFillOrder::TopDown)
        return offset.y - minContainerOffset().y;
    return -offset.y;
}

// --- cells ------------------------------------------------------------------

size_t TableView::usedPosition(size_t idx) const {
    // Needs m_used sorted by index. The result is m_used.size() when no cell in use has that
    // index.
    auto it = std::lower_bound(m_used.begin(), m_used.end(), idx,
                               [](const TableViewCell* c, size_t i) { return c->getIdx() < i; });
    if (it != m_used.end() && (*it)->getIdx() == idx)
        return static_cast<size_t>(it - m_used.begin());
    return m_used.size();
}

TableViewCell* TableView::cellAtIndex(size_t idx) const {
    size_t pos = usedPosition(idx);
    return pos < m_used.size() ? m_used[pos] : nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (m_free.empty())
        return nullptr;
    TableViewCell* c = m_free.back();
    m_free.pop_back();
    // The caller gets the cell without owning it; it lives on once placeCell adds it to the
    // container.
    c->autorelease(); // the queue's reference goes to the pool
    return c;
}

TableViewCell* TableView::dequeueCell(const std::string& identifier) {
    for (auto it = m_free.begin(); it != m_free.end(); ++it) {
        if ((*it)->getIdentifier() != identifier)
            continue;
        TableViewCell* c = *it;
        m_free.erase(it);
        c->autorelease();
        return c;
    }
    return nullptr;
}

void TableView::placeCell(TableViewCell* cell, size_t idx) {
    // Dropping the queue's reference or leaving another parent could otherwise free the cell
    // before the container holds it.
    RefGuard keep(cell);
    // A data source may hand back a cell it kept instead of dequeuing it.
    auto freeIt = std::find(m_free.begin(), m_free.end(), cell);
    if (freeIt != m_free.end()) {
        m_free.erase(freeIt);
        cell->release();
    }
    // Taken out before its index changes, so that the list stays sorted, and before the lookup
    // below, so that a cell placed again at its own index is not recycled as the old one.
    auto usedIt = std::find(m_used.begin(), m_used.end(), cell);
    if (usedIt != m_used.end())
        m_used.erase(usedIt);
    if (TableViewCell* old = cellAtIndex(idx))
        recycle(old);

    cell->setIdx(idx);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent())
            cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    // Searched for only now, because recycling the old cell calls the delegate and changes m_used.
    auto at = std::lower_bound(m_used.begin(), m_used.end(), idx,
                               [](const TableViewCell* c, size_t i) { return c->getIdx() < i; });
    m_used.insert(at, cell);
}

void TableView::recycle(TableViewCell* cell) {
    // Done first, so the delegate hears of the unhighlight while the cell still has its index and
    // its place in the container.
    if (cell == m_touchedCell)
        clearTouchedCell();
    RefGuard keep(cell);
    if (m_tableDelegate)
        m_tableDelegate->cellWillRecycle(this, cell);
    // Looked up after the callback, since the delegate may have changed the list.
    auto it = std::find(m_used.begin(), m_used.end(), cell);
    if (it == m_used.end())
        return; // the delegate recycled it already
    m_used.erase(it);
    // The queue's reference is taken before the container lets go of the cell.
    cell->retain();
    m_free.push_back(cell);
    cell->removeFromParentAndCleanup(true);
    cell->reset();
}

void TableView::recycleAll() {
    // The list is tested afresh each time because a delegate callback may recycle further cells.
    while (!m_used.empty())
        recycle(m_used.back());
}

void TableView::layoutVisible() {
    if (m_laying) {
        m_relayout = true; // the running layout goes again
        return;
    }
    m_laying = true;
    // A callback that scrolls in every round cannot keep this going: a request made in the last
    // round is dropped, and the next offset change lays out again.
    for (int round = 0; round < kMaxRelayouts; ++round) {
        m_relayout = false;
        layoutOnce();
        if (!m_relayout)
            break;
    }
    m_laying = false;
}

void TableView::layoutOnce() {
    const size_t n = getCellCount();
    // With this empty range every cell in use is either below 1 or above 0, so all are recycled
    // and the filling loop does not run.
    size_t first = 1, last = 0; // none
    if (n > 0) {
        const bool vertical = isVertical();
        float scale = vertical ? getContainer()->getScaleY() : getContainer()->getScaleX();
        if (scale <= 0)
            scale = 1;
        const Point offset = getContentOffset();
        const float viewExtent = vertical ? getViewSize().height : getViewSize().width;
        // Dividing by the scale brings the visible range into the container's own space, where the
        // cell extents are measured.
        const float lo = -(vertical ? offset.y : offset.x) / scale;
        const float hi = lo + viewExtent / scale;
        const float total = m_starts.back();
        float sLo = lo, sHi = hi;
        if (vertical && m_fillOrder == VerticalFillOrder::TopDown) {
            // With a total of 100 and a visible range of y from 40 to 100, the distances run from
            // 0 to 60.
            sLo = total - hi;
            sHi = total - lo;
        }
        if (sHi > 0 && sLo < total) {
            first = indexForDistance(std::max(sLo, 0.0f));
            // The first start at or past the end of the view closes the range, so a cell that only
            // touches the edge is left out. With starts 0, 50, 80, 100, an end of 60 gives last =
            // 1, and so does 80.
            auto it = std::lower_bound(m_starts.begin(), m_starts.end(), std::min(sHi, total));
            last = std::min(static_cast<size_t>(it - m_starts.begin()) - 1, n - 1);
        }
    }
    // Gathered first, because recycle removes cells from m_used.
    std::vector<TableViewCell*> out;
    for (TableViewCell* c : m_used)
        if (c->getIdx() < first || c->getIdx() > last)
            out.push_back(c);
    for (TableViewCell* c : out)
        recycle(c);
    // Cells that stay may still have to move: a new index or total changes their place in the
    // container.
    for (TableViewCell* c : m_used)
        c->setPosition(offsetFromIndex(c->getIdx()));
    for (size_t idx = first; idx <= last; ++idx) {
        if (usedPosition(idx) < m_used.size())
            continue;
        // A null cell leaves a gap, and the data source is asked for it again at the next layout.
        if (TableViewCell* cell = m_dataSource ? m_dataSource->cellAt(this, idx) : nullptr)
            placeCell(cell, idx);
    }
}

void TableView::onScroll() {
    // Comes before the delegate is told, so the delegate finds the cells of the new offset in
    // place.
    layoutVisible();
    ScrollView::onScroll();
}

// --- loading ----------------------------------------------------------------

void TableView::reloadData() {
    // Read before measuring, as it depends on the old container size. The first load starts at 0.
    const float kept = m_loaded ? startDistance() : 0;
    recycleAll();
    measure();
    m_loaded = true;
    // Does the layout too, through onScroll, even when the offset stays the same. The clamp
    // matters when the content became shorter.
    moveContent(clampOffset(offsetForDistance(kept)));
}

void TableView::updateCellAtIndex(size_t idx) {
    if (idx >= getCellCount() || !m_dataSource)
        return;
    // Recycled first, so that the data source can dequeue this very cell. Sizes are not measured
    // again here.
    if (TableViewCell* old = cellAtIndex(idx))
        recycle(old);
    if (TableViewCell* cell = m_dataSource->cellAt(this, idx))
        placeCell(cell, idx);
}

void TableView::insertCellAtIndex(size_t idx) {
    // An index equal to the count appends. The data source must already include the new cell,
    // since measure asks it for the count and sizes.
    if (idx > getCellCount())
        return;
    const float kept = startDistance();
    // From the back, so that the order by index holds throughout.
    for (auto it = m_used.rbegin(); it != m_used.rend(); ++it)
        if ((*it)->getIdx() >= idx)
            (*it)->setIdx((*it)->getIdx() + 1);
    measure();
    moveContent(clampOffset(offsetForDistance(kept)));
}

void TableView::removeCellAtIndex(size_t idx) {
    if (idx >= getCellCount())
        return;
    const float kept = startDistance();
    // Leaves the list before the indices shift: with 3, 4 and 5 in use, removing 4 turns 5 into 4,
    // which would otherwise be there twice.
    if (TableViewCell* old = cellAtIndex(idx))
        recycle(old);
    for (TableViewCell* c : m_used)
        if (c->getIdx() > idx)
            c->setIdx(c->getIdx() - 1);
    measure();
    moveContent(clampOffset(offsetForDistance(kept)));
}

// --- touches ----------------------------------------------------------------

void TableView::clearTouchedCell() {
    if (!m_touchedCell)
        return;
    TableViewCell* cell = m_touchedCell;
    // Cleared before the delegate is called, so a nested call finds nothing to do; the reference
    // is dropped last, so the cell outlives the callback.
    m_touchedCell = nullptr;
    m_touchedBy = nullptr;
    if (m_tableDelegate)
        m_tableDelegate->cellUnhighlighted(this, cell);
    cell->release();
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch))
        return false;
    // A subclass that ended the last touch through the scroll view alone may
    // have left its cell here: a new touch starts afresh.
    clearTouchedCell();
    // A second finger highlights nothing, and the clear above has already dropped the first one's
    // cell, so two fingers make no tap.
    if (getTouchCount() == 1) {
        Point p = getContainer()->convertToNodeSpace(touch->getLocation());
        if (TableViewCell* cell = cellAtIndex(indexFromOffset(p))) {
            cell->retain();
            m_touchedCell = cell;
            m_touchedBy = touch;
            if (m_tableDelegate)
                m_tableDelegate->cellHighlighted(this, cell);
        }
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (m_touchedCell && touch == m_touchedBy && isTouchMoved())
        clearTouchedCell();
}

void TableView::onTouchEnded(Touch* touch) {
    TableViewCell* tapped = nullptr;
    // The tap is decided before the scroll view handles the end, which lets go of the touch and
    // resets isTouchMoved. The finger must lift over the cell it came down on.
    if (m_touchedCell && touch == m_touchedBy && holdsTouch(touch) && !isTouchMoved() &&
        getTouchCount() == 1) {
        Point p = getContainer()->convertToNodeSpace(touch->getLocation());
        if (indexFromOffset(p) == m_touchedCell->getIdx())
            tapped = m_touchedCell;
    }
    // The callbacks below may drop the last other reference to the table or the cell.
    RefGuard keepSelf(this);
    RefGuard keepCell(tapped);
    ScrollView::onTouchEnded(touch);
    if (touch == m_touchedBy)
        clearTouchedCell();
    // The unhighlight has been told by now. The parent check skips a cell that was recycled by a
    // callback in the meantime.
    if (tapped && m_tableDelegate && tapped->getParent() == getContainer())
        m_tableDelegate->cellTouched(this, tapped);
}

void TableView::endTouchWithoutTap(Touch* touch) {
    RefGuard keepSelf(this);
    // Ends the scrolling as a normal lift does, fling included, but does not call cellTouched.
    ScrollView::onTouchEnded(touch);
    if (touch == m_touchedBy)
        clearTouchedCell();
}

void TableView::onTouchCancelled(Touch* touch) {
    ScrollView::onTouchCancelled(touch);
    if (touch == m_touchedBy)
        clearTouchedCell();
}

} // namespace gx
