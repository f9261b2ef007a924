/*
 * Extends the engine's table view with a scrollbar that follows the content offset, snapping to
 * whole cells, a jump between the two ends for rolling lists, and a tap test based on the distance
 * the finger travelled. The touch handlers record where the finger went down and where it last
 * was; the release uses these to choose between a tap and a drag and to pick the cell to snap to.
 * The wrap limits are cached by ComputeWrap, so they must be computed again when the number or
 * size of the cells changes, which setScrollbarSize does.
 */
#include "ui/GdTableView.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ui/objScrollbar.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/ui/TableViewCell.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <algorithm>
#include <cmath>

GdTableView* GdTableView::create(gx::TableViewDataSource* dataSource, const gx::Size& viewSize,
                                 gx::Node* container, bool vertical, gx::VerticalFillOrder fillOrder) {
    auto* view = gx::initialised(new GdTableView(), &GdTableView::initWithViewSize, viewSize, container);
    if (!view)
        return nullptr;
    view->setDataSource(dataSource);
    view->setDirection(vertical ? gx::ScrollDirection::Vertical : gx::ScrollDirection::Horizontal);
    view->setVerticalFillOrder(fillOrder);
    view->reloadData();
    view->m_bVertical = vertical;
    view->m_bFixRow = false;
    view->m_bRolling = false;
    view->m_nPage = -1;
    view->setBounceable(false);
    view->setTouchPriority(kListTouchPriority);
    // Has to follow the setting of m_bVertical and the data source, since CellExtent reads both.
    view->ComputeWrap();
    return view;
}

GdTableView* GdTableView::create(gx::TableViewDataSource* dataSource, const gx::Size& viewSize, bool vertical,
                                 gx::VerticalFillOrder fillOrder) {
    return create(dataSource, viewSize, nullptr, vertical, fillOrder);
}

GdTableView::~GdTableView() {
    GX_SAFE_RELEASE(m_pScrollbar);
}

// --- geometry ---------------------------------------------------------------

float GdTableView::CellExtent() {
    // Only the first cell is measured, so snapping and wrapping count on all cells having the same
    // extent along the scroll direction.
    gx::TableViewDataSource* source = getDataSource();
    if (!source || source->cellCount(this) == 0)
        return 0;
    const gx::Size size = source->cellSizeAt(this, 0);
    return m_bVertical ? size.height : size.width;
}

void GdTableView::ComputeWrap() {
    gx::TableViewDataSource* source = getDataSource();
    m_nWrapCells = source ? source->cellCount(this) : 0;
    m_fWrapExtent = CellExtent();
    // Five cells of 100 give a length of -(500 - 100) = -400, the offset that puts the last cell
    // at the origin. The upper limit is then -350 and the lower -50, each half a cell in from its
    // end.
    const float n = static_cast<float>(m_nWrapCells), c = m_fWrapExtent;
    m_nWrapLength = static_cast<int>(-(n * c - c));
    m_nWrapUpper = static_cast<int>(static_cast<float>(m_nWrapLength) + c / 2);
    m_nWrapLower = static_cast<int>(-(c / 2));
}

// --- scrollbar --------------------------------------------------------------

void GdTableView::InitScrollbar(gx::Node* parent, const gx::Point& position, float trackLength,
                                float contentLength, float viewLength) {
    // A second call replaces the bar: its node leaves the parent and the list's own reference is
    // dropped, as the destructor does for the last one.
    if (m_pScrollbar) {
        m_pScrollbar->GetFrameNode()->removeFromParent();
        m_pScrollbar->release();
    }
    m_pScrollbar = new objScrollbar(parent, position, trackLength, contentLength, viewLength);
    m_pScrollbar->setVisible(isVisible());
    m_pScrollbar->setCursor(getContentOffset().y);
}

void GdTableView::setScrollbarSize(float contentLength) {
    // Comes before the scrollbar test so that a list without a bar gets fresh wrap limits too.
    ComputeWrap();
    if (!m_pScrollbar)
        return;
    m_pScrollbar->setSize(contentLength);
    m_pScrollbar->setVisible(isVisible());
    // A reload keeps the list where it was; so does the thumb.
    m_pScrollbar->setCursor(getContentOffset().y);
}

void GdTableView::onScroll() {
    gx::TableView::onScroll();
    if (m_pScrollbar)
        m_pScrollbar->setCursor(getContentOffset().y);
}

void GdTableView::setVisible(bool visible) {
    gx::TableView::setVisible(visible);
    // The bar is built on the parent given to InitScrollbar rather than on the list, so it has to
    // be shown and hidden separately.
    if (m_pScrollbar)
        m_pScrollbar->setVisible(visible);
}

// --- snapping and rolling ---------------------------------------------------

void GdTableView::fixRow(bool animated) {
    // Snapping is along x; a vertical list would be thrown to its bottom.
    if (m_bVertical)
        return;
    const float w = CellExtent();
    if (w <= 0)
        return;
    // With cells 100 wide and an offset of -230, d is 2 and r is 30. A finger last moving left (dx
    // above 0) needs only r > 25 and goes on to cell 3; one moving right needs r > 75 and falls
    // back to cell 2. Without movement the cell already begun is kept.
    const float x = std::fabs(getContentOffset().x);
    int d = static_cast<int>(x / w);
    const int r = static_cast<int>(x - static_cast<float>(d) * w);
    const float dx = m_ptPrevTouch.x - getTouchPoint().x;
    if (dx < 0 && static_cast<float>(r) > 0.75f * w)
        ++d;
    else if (dx > 0 && static_cast<float>(r) > 0.25f * w)
        ++d;
    const size_t n = getCellCount();
    // Rounding up near the end could name a cell past the last one.
    if (n > 0)
        d = std::min(d, static_cast<int>(n) - 1);
    m_nPage = d;
    setContentOffset(gx::Point(-static_cast<float>(d) * w, 0), animated);
}

void GdTableView::CheckRolling() {
    // With fewer than three cells the two ends overlap and every jump lands
    // in the other end's range again.
    if (!m_bRolling || m_nWrapCells < 3 || m_fWrapExtent <= 0)
        return;
    const gx::Point offset = getContentOffset();
    const float w = CellExtent();
    if (w <= 0)
        return;
    // The jump is n - 2 cells long: five cells of 100 give -400 + 100 = -300. An offset of -20
    // moves to -320, and one of -380 moves to -80. The shift goes unseen only if the last two
    // cells look like the first two.
    const float jump = static_cast<float>(m_nWrapLength) + w;
    float x = offset.x;
    if (static_cast<float>(m_nWrapLower) < x && x <= 0)
        x += jump;
    else if (x < static_cast<float>(m_nWrapUpper))
        x -= jump;
    else
        return;
    setContentOffset(gx::Point(x, offset.y), false);
}

// --- touches ----------------------------------------------------------------

bool GdTableView::onTouchBegan(gx::Touch* touch) {
    if (!m_bTouchEnabled)
        return false;
    if (!gx::TableView::onTouchBegan(touch))
        return false;
    // A second finger does not restart the first one's record.
    if (getTouchCount() == 1) {
        // The two records use different spaces: the touch-down point is compared with the release
        // location, the previous point with getTouchPoint() in fixRow.
        m_ptTouchDown = touch->getLocation();
        m_ptPrevTouch = convertToNodeSpace(touch->getLocation());
    }
    return true;
}

void GdTableView::onTouchMoved(gx::Touch* touch) {
    // Read before the base class handles the move, so that fixRow can tell the direction of the
    // last step.
    m_ptPrevTouch = getTouchPoint();
    gx::TableView::onTouchMoved(touch);
    if (m_pScrollbar)
        m_pScrollbar->setCursor(getContentOffset().y);
}

void GdTableView::onTouchEnded(gx::Touch* touch) {
    // A release while another finger is still down ends that touch without a tap, a snap or a
    // sound.
    if (!isVisible() || !m_bTouchEnabled || !holdsTouch(touch) || getTouchCount() != 1) {
        endTouchWithoutTap(touch);
        return;
    }
    // The delegate may drop the list from within cellTouched, and members are still used after
    // that call.
    gx::RefGuard keepSelf(this);
    m_ptTouchUp = touch->getLocation();
    // Worked out before endTouchWithoutTap closes the touch. A finger that wobbled no further than
    // kTapDistance still counts as a tap.
    const bool drag = isTouchMoved() && m_ptTouchDown.distance(m_ptTouchUp) > kTapDistance;
    endTouchWithoutTap(touch);
    if (!drag) {
        // In the container's space the point includes the scrolling, as the index look-up needs.
        m_ptLastTap = getContainer()->convertToNodeSpace(touch->getLocation());
        gx::TableViewCell* cell = cellAtIndex(indexFromOffset(m_ptLastTap));
        if (cell && getDelegate()) {
            gx::RefGuard keepCell(cell);
            getDelegate()->cellTouched(this, cell);
        }
    }
    if (m_bFixRow)
        fixRow(true);
    if (drag && m_bScrollSound)
        SoundEffect::Player().PlaySE(kScrollSoundEffect, false);
}

GdTableView* GdTableView::CreateMenuList(gx::TableViewDataSource* dataSource, gx::TableViewDelegate* delegate,
                                         gx::Node* parent, const gx::Point& offset, const gx::Size& viewSize,
                                         float scrollbarGap) {
    if (!parent)
        return nullptr;
    GdTableView* table = create(dataSource, viewSize, true, gx::VerticalFillOrder::TopDown);
    if (!table)
        return nullptr;
    table->setDelegate(delegate);
    const gx::Size window = RVP::GetRatioWinSize();
    // An offset of (0, 0) centres the list: a 400 x 300 view in a 960 x 640 window gets its corner
    // at (280, 170).
    const gx::Point corner(offset.x + window.width / 2 - viewSize.width / 2,
                           offset.y + window.height / 2 - viewSize.height / 2);
    table->setPosition(corner);
    parent->addChild(table);
    // The bar starts at the view's top right, moved out by the gap. The content height is already
    // known because create() has loaded the cells.
    table->InitScrollbar(parent, corner + gx::Point(viewSize.width + scrollbarGap, viewSize.height),
                         viewSize.height, table->getContainerSize().height, viewSize.height);
    return table;
}
