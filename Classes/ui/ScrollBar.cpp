/*
 * Sizes and places a scroll bar from the lengths of a view and its content, and shrinks it away
 * when the view rests. InitScrollbar picks the axis, measures the view once and draws the first
 * state; after that setBarRefresh does the work, reading content length and offset from the view
 * it is given and passing them to setBarScale and setBarPosition. The two meet in m_fBarLength, so
 * the scale has to be settled before the position. Each refresh also restarts the timer that leads
 * to fadeOut.
 */
#include "ui/ScrollBar.h"

#include "ZRUTIL.h"

#include "gx/actions/ScaleTo.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/ui/ScrollView.h"

#include <algorithm>

namespace {
constexpr int kShrinkTag = 0x5b;
} // namespace

ScrollBar* ScrollBar::createScrollbar(gx::ScrollView* view, int placement) {
    if (!view || placement < 1 || placement > 4) {
        gx::log("Error... ScrollBar::createScrollbar: placement %d%s", placement, view ? "" : ", no view");
        return nullptr;
    }
    return gx::initialised(new ScrollBar(), &ScrollBar::InitScrollbar, view, placement);
}

bool ScrollBar::InitScrollbar(gx::ScrollView* view, int placement) {
    if (!initWithColor(gx::Color4B(0, 255, 0, 0)))
        return false;
    setAnchorPoint(gx::Point(0, 0));
    m_nType = placement;
    m_fFadeDelay = kFadeDelay;
    m_bFade = true;

    const gx::Point at = view->getPosition();
    const gx::Size& viewSize = view->getViewSize();
    const gx::Size content = view->getContainerSize();
    std::string image;
    if (IsVertical()) {
        image = ZRUTIL::GetResDir(0, "p_battle/common/bar_v.png");
        m_pBar = gx::Scale9Sprite::create(image, gx::Rect(0, 0, 10, 20), gx::Rect(4, 6, 2, 8));
        m_fViewLength = viewSize.height;
        m_fContentLength = content.height;
        // With the view at x 100 and 300 wide, placement 1 puts the bar at 382 and placement 2 at
        // 401.5.
        setPosition(gx::Point(at.x + viewSize.width + (m_nType == 1 ? -18.0f : 1.5f), at.y));
    } else {
        image = ZRUTIL::GetResDir(0, "p_battle/common/bar_h.png");
        m_pBar = gx::Scale9Sprite::create(image, gx::Rect(0, 0, 20, 10), gx::Rect(6, 2, 10, 8));
        m_fViewLength = viewSize.width;
        m_fContentLength = content.width;
    }
    if (!m_pBar) {
        gx::log("Error... ScrollBar::createScrollbar: %s", image.c_str());
        return false;
    }
    const gx::Size barSize = m_pBar->getContentSize();
    if (IsVertical()) {
        m_pBar->setAnchorPoint(gx::Point(0.5f, 0));
        m_pBar->setPosition(gx::Point(barSize.width / 2, 0));
        m_fBarLength = barSize.height;
    } else {
        m_pBar->setAnchorPoint(gx::Point(0, 0.5f));
        // The horizontal bar is placed only here because its distance needs the sprite's height:
        // 10 gives 6 points above the view's lower edge for placement 3, 6 below it for 4.
        const float dy = barSize.height / 2 + 1;
        setPosition(gx::Point(at.x, at.y + (m_nType == 3 ? dy : -dy)));
        m_fBarLength = barSize.width;
    }

    setVisible(m_fContentLength > m_fViewLength);
    addChild(m_pBar);
    setBarScale();
    setBarPosition(OffsetOf(view));
    scheduleOnce(GX_TIMER(ScrollBar::fadeOut), m_fFadeDelay);
    return true;
}

float ScrollBar::ContentLengthOf(const gx::ScrollView* view) const {
    const gx::Size content = view->getContainerSize();
    return IsVertical() ? content.height : content.width;
}

float ScrollBar::OffsetOf(const gx::ScrollView* view) const {
    const gx::Point offset = view->getContentOffset();
    return IsVertical() ? offset.y : offset.x;
}

void ScrollBar::setBarRefresh(gx::ScrollView* view) {
    if (!view)
        return;
    // Shrinking counts as faded: the bar comes back while the list moves.
    if (m_pBar && (m_pBar->getScaleX() < 1 || m_pBar->getScaleY() < 1))
        fadeIn();
    // Dropping the pending call first makes the delay count from the latest refresh, so the bar
    // does not shrink in mid-scroll.
    unschedule(GX_TIMER(ScrollBar::fadeOut));
    scheduleOnce(GX_TIMER(ScrollBar::fadeOut), m_fFadeDelay);

    m_fContentLength = ContentLengthOf(view);
    setVisible(m_fContentLength > m_fViewLength);
    if (m_fContentLength != m_fResizedLength)
        setBarScale();
    setBarPosition(OffsetOf(view));
}

void ScrollBar::setBarScale() {
    // Stored before the early returns, so a length that was turned down is not tried again until
    // the content length changes.
    m_fResizedLength = m_fContentLength;
    if (!m_pBar || m_fContentLength <= 0)
        return;
    // The bar takes the share of the view that the view takes of the content: view 200 and content
    // 800 give 200 x 200 / 800 = 50. Content 4000 would give 10, below the minimum, and the old
    // size stays.
    const float length = m_fViewLength * m_fViewLength / m_fContentLength;
    if (length < kMinBarLength || length >= m_fViewLength)
        return; // keeps its previous size
    m_fBarLength = length;
    m_pBar->setPreferredSize(IsVertical() ? gx::Size(kBarThickness, length)
                                          : gx::Size(length, kBarThickness));
}

void ScrollBar::setBarPosition(float offset) {
    if (!m_pBar)
        return;
    // From the shown length, so a bar kept longer than its share still ends
    // where the view ends.
    const float travel = std::max(0.0f, m_fViewLength - m_fBarLength);
    const float range = m_fContentLength - m_fViewLength;
    // Offsets run from 0 down to -range, hence the minus. View 200, content 800 and bar 50 leave
    // travel 150 and range 600, so offset -300 gives 75. The clamp holds the bar in its track when
    // the list is pulled past an end.
    const float p = range > 0 ? std::clamp(-offset / range * travel, 0.0f, travel) : 0;
    if (IsVertical())
        m_pBar->setPositionY(p);
    else
        m_pBar->setPositionX(p);
}

void ScrollBar::fadeOut(float) {
    if (!m_bFade || !m_pBar)
        return;
    m_pBar->stopActionByTag(kShrinkTag);
    // Only the thickness shrinks, x for a vertical bar and y for a horizontal one, which is why
    // setBarRefresh tests both scales.
    gx::ScaleTo* shrink =
        IsVertical() ? gx::ScaleTo::create(kShrinkTime, 0, 1) : gx::ScaleTo::create(kShrinkTime, 1, 0);
    shrink->setTag(kShrinkTag);
    m_pBar->runAction(shrink);
}

void ScrollBar::fadeIn() {
    if (!m_bFade || !m_pBar)
        return;
    // A shrink still running would go on after the scale is set back and hide the bar again.
    m_pBar->stopActionByTag(kShrinkTag);
    m_pBar->setScale(1);
}
