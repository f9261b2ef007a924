/*
 * Scrolls by setting the container's position, from a dragging finger, a deceleration step or a
 * timed animation. These move the content through moveContent, which ends in onScroll, while
 * updateScrolling works out from the state flags whether the start or stop hook is due. A drag
 * measures its speed as it goes; the lift hands that speed to the deceleration, which hands over
 * to an animation when it ends out of bounds. The flag of the next motion is set before
 * updateScrolling runs, so a handover does not look like a stop.
 */
#include "gx/ui/ScrollView.h"

#include "gx/core/Scheduler.h"
#include "gx/input/Touch.h"
#include "gx/render/Renderer.h"
#include "gx/scene/Director.h"
#include "gx/ui/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {
// The time unit of the two slowing rates, and the shortest span a drag's speed is measured over.
constexpr float kFrame = 1.0f / 60;
// A finger that rested this long before lifting flings nothing.
constexpr double kRestBeforeLift = 0.1;
// Out of bounds while decelerating, the speed falls this much faster.
constexpr float kOutOfBoundsRate = 0.5f;
} // namespace

ScrollView::ScrollView() {
    m_ignoreAnchor = true;
    m_anchorPoint = Point();
    setSwallowsTouches(false);
}

ScrollView::~ScrollView() {
    // Each held touch carries a reference taken in onTouchBegan, which is given back here if the
    // view dies first.
    dropTouches();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* v = new ScrollView();
    if (v->initWithViewSize(viewSize, container)) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Node::setContentSize(viewSize);
    setContainer(container);
    setTouchEnabled(true);
    return true;
}

// --- sizes ------------------------------------------------------------------

void ScrollView::setViewSize(const Size& size) {
    // Calls the Node version by name: the virtual setContentSize comes back here and would recurse
    // without end.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    setViewSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container && container == m_container)
        return;
    if (!container)
        container = Node::create();
    if (m_container)
        removeChild(m_container, true);
    m_container = container;
    // With the anchor at the lower-left corner, the container's position is the content offset
    // itself, which the bounds below rely on.
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Point());
    m_container->setPosition(Point());
    addChild(m_container);
}

void ScrollView::setContainerSize(const Size& size) {
    m_container->setContentSize(size);
}

Size ScrollView::getContainerSize() const {
    return m_container->getContentSize();
}

// --- offsets ----------------------------------------------------------------

Point ScrollView::getContentOffset() const {
    return m_container->getPosition();
}

Point ScrollView::minContainerOffset() const {
    const Size& content = m_container->getContentSize();
    float w = content.width * m_container->getScaleX();
    float h = content.height * m_container->getScaleY();
    // A view 300 high over content 1000 high gives y = -700, where the tops meet. Content 200 high
    // gives +100, and maxContainerOffset gives the same, which pins it to the top.
    return Point(std::min(0.0f, m_contentSize.width - w), m_contentSize.height - h);
}

Point ScrollView::maxContainerOffset() const {
    const Size& content = m_container->getContentSize();
    float h = content.height * m_container->getScaleY();
    return Point(0, std::max(0.0f, m_contentSize.height - h));
}

Point ScrollView::clampOffset(const Point& offset) const {
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    // std::clamp needs lo <= hi on both axes. That holds for any content size: x runs from at most
    // 0 to 0, and the upper y is the lower y or 0, whichever is greater.
    return Point(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // Running motions are stopped first, or their next step would move the content away from the
    // offset set here.
    stopDeceleration();
    stopAnimation();
    moveContent(m_bounceable ? offset : clampOffset(offset));
    updateScrolling();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    stopDeceleration();
    startAnimation(offset, seconds);
}

void ScrollView::moveContent(const Point& offset) {
    m_container->setPosition(offset);
    onScroll();
}

void ScrollView::onScroll() {
    if (m_delegate)
        m_delegate->scrollViewScrolled(this);
}

void ScrollView::onZoom() {
    if (m_delegate)
        m_delegate->scrollViewZoomed(this);
}

void ScrollView::setZoomScale(float scale) {
    if (scale <= 0 || scale == m_container->getScaleX())
        return;
    m_container->setScale(scale);
    onZoom();
}

float ScrollView::getZoomScale() const {
    return m_container->getScaleX();
}

void ScrollView::relocateContainer(bool animated) {
    Point target = clampOffset(getContentOffset());
    // Content already inside its bounds gets no animation and no onScroll call.
    if (target == getContentOffset())
        return;
    if (animated)
        startAnimation(target, kBounceDuration);
    else
        moveContent(target);
}

// --- motion -----------------------------------------------------------------

void ScrollView::startAnimation(const Point& to, float seconds) {
    stopAnimation();
    // Without a positive duration the move is made at once, which also keeps stepAnimation from
    // dividing by zero.
    if (seconds <= 0) {
        moveContent(to);
        updateScrolling();
        return;
    }
    m_animFrom = getContentOffset();
    m_animTo = to;
    m_animDuration = seconds;
    m_animElapsed = 0;
    m_animating = true;
    schedule(GX_TIMER(ScrollView::stepAnimation));
    updateScrolling();
}

void ScrollView::stepAnimation(float dt) {
    m_animElapsed += dt;
    // The tolerance lets a sum of frame times that falls a rounding error short still finish on
    // this step. The animation is stopped before the last move, so one started from onScroll is
    // kept, and the content lands exactly on m_animTo.
    if (m_animElapsed >= m_animDuration - Scheduler::kTimeEpsilon) {
        stopAnimation();
        moveContent(m_animTo);
        updateScrolling();
        return;
    }
    float t = m_animElapsed / m_animDuration;
    // From y = -300 to 0 over 0.15 s, at 0.05 s t is 1/3 and y is -200.
    moveContent(m_animFrom + (m_animTo - m_animFrom) * t);
}

void ScrollView::stopAnimation() {
    if (!m_animating)
        return;
    m_animating = false;
    unschedule(GX_TIMER(ScrollView::stepAnimation));
}

void ScrollView::stepDeceleration(float dt) {
    Point next = getContentOffset() + m_velocity * dt;
    if (!m_bounceable) {
        Point clamped = clampOffset(next);
        // A view that does not bounce loses its speed on the axis that hit an end, while the other
        // axis goes on.
        if (clamped.x != next.x)
            m_velocity.x = 0;
        if (clamped.y != next.y)
            m_velocity.y = 0;
        next = clamped;
    }
    const bool outside = clampOffset(next) != next;
    // Raising the rate to the number of 1/60 s frames in dt makes the slowing independent of the
    // frame rate: a step of 1/30 s gives 0.95 squared, 0.9025, the same as two steps of 1/60 s.
    m_velocity = m_velocity * std::pow(outside ? kOutOfBoundsRate : kDecelerationRate, dt / kFrame);
    moveContent(next);
    if (!m_decelerating)
        return; // the delegate stopped it
    if (m_velocity.length() <= kStopSpeed) {
        // The return animation is started before updateScrolling, so a fling that ends out of
        // bounds stays one scroll, with a single stop hook after the return.
        stopDeceleration();
        relocateContainer(true);
        updateScrolling();
    }
}

void ScrollView::stopDeceleration() {
    if (!m_decelerating)
        return;
    m_decelerating = false;
    unschedule(GX_TIMER(ScrollView::stepDeceleration));
}

void ScrollView::updateScrolling() {
    bool now = (m_dragging && m_touchMoved) || m_decelerating || m_animating;
    if (now == m_scrolling)
        return;
    // Stored before the hook runs, so a hook that moves the content again compares against the new
    // state.
    m_scrolling = now;
    if (now)
        onScrollStarted();
    else
        onScrollStopped();
}

Point ScrollView::alongDirection(const Point& delta) const {
    switch (m_direction) {
    case ScrollDirection::Horizontal:
        return Point(delta.x, 0);
    case ScrollDirection::Vertical:
        return Point(0, delta.y);
    case ScrollDirection::Both:
        break;
    }
    return delta;
}

// --- touches ----------------------------------------------------------------

Rect ScrollView::getViewRectInWorld() const {
    return nodeToWorldTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

bool ScrollView::isPointInView(const Point& world) const {
    return getViewRectInWorld().containsPoint(world);
}

bool ScrollView::holdsTouch(const Touch* touch) const {
    return std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // At most two touches are held; a third is refused, as is one already held.
    if (!isTouchEnabled() || !isRunning() || !isVisibleInTree() || holdsTouch(touch) || m_touches.size() >= 2)
        return false;
    if (!isPointInView(touch->getLocation()))
        return false;
    touch->retain();
    m_touches.push_back(touch);
    if (m_touches.size() == 1) {
        // A finger put down catches moving content. If that was out of bounds, the lift brings it
        // back, even without a move.
        stopDeceleration();
        stopAnimation();
        m_touchPoint = convertToNodeSpace(touch->getLocation());
        m_dragging = true;
        m_touchMoved = false;
        m_velocity = Point();
        m_frameMove = Point();
        m_moveTime = m_baseTime = Director::getInstance()->getTotalTime();
    } else {
        // Lifting one of the two fingers does not resume the drag: m_dragging stays false until a
        // new first touch.
        m_dragging = false; // two fingers do not scroll
    }
    updateScrolling();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!holdsTouch(touch) || m_touches.size() != 1 || !m_dragging)
        return;
    if (!m_touchMoved) {
        // Once past the threshold the touch counts as moved for good, even if it comes back.
        // m_touchPoint is still where the finger came down, so the first delta covers the whole
        // way: after 8 points the content moves 8, not 3.
        if (touch->getLocation().distance(touch->getStartLocation()) <= kTapThreshold)
            return;
        m_touchMoved = true;
    }
    Point point = convertToNodeSpace(touch->getLocation());
    Point delta = alongDirection(point - m_touchPoint);
    m_touchPoint = point;

    Point before = getContentOffset();
    Point next = before + delta;
    if (!m_bounceable)
        next = clampOffset(next);
    // Measured after the clamp, so pushing against an end of a view that does not bounce builds up
    // no speed.
    Point moved = next - before;
    double now = Director::getInstance()->getTotalTime();
    // Moves at the same clock time are added up, and a later time starts a new sum. Moves of 4 and
    // 6 points in one frame, 1/60 s after the previous one, give 10 points over 1/60 s, or 600
    // points per second.
    if (now > m_moveTime + Scheduler::kTimeEpsilon) {
        m_baseTime = m_moveTime;
        m_frameMove = moved;
    } else {
        m_frameMove += moved;
    }
    m_moveTime = now;
    // The lower limit also covers a first move in the same frame as the touch-down, where the two
    // times are equal.
    float span = std::max(static_cast<float>(now - m_baseTime), kFrame);
    m_velocity = m_frameMove / span;

    stopAnimation();
    // Runs before the content moves, so onScrollStarted comes ahead of the drag's first onScroll.
    updateScrolling();
    if (next != before)
        moveContent(next);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!holdsTouch(touch))
        return;
    // Decided while the touch is still in the list, since the size tells whether it is the last
    // finger.
    if (m_touches.size() == 1 && m_touchMoved) {
        double now = Director::getInstance()->getTotalTime();
        if (now - m_moveTime > kRestBeforeLift)
            m_velocity = Point();
        if (m_velocity.length() > kStopSpeed) {
            m_decelerating = true;
            schedule(GX_TIMER(ScrollView::stepDeceleration));
        } else {
            relocateContainer(true);
        }
    } else if (m_touches.size() == 1) {
        // A lift without a move flings nothing, but content caught out of bounds still has to
        // return.
        relocateContainer(true);
    }
    m_touches.erase(std::find(m_touches.begin(), m_touches.end(), touch));
    touch->release();
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
    updateScrolling();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!holdsTouch(touch))
        return;
    m_touches.erase(std::find(m_touches.begin(), m_touches.end(), touch));
    touch->release();
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
        // A cancelled drag does not fling; it just goes back inside the bounds.
        relocateContainer(true);
    }
    updateScrolling();
}

void ScrollView::dropTouches() {
    for (Touch* t : m_touches)
        t->release();
    m_touches.clear();
    m_dragging = false;
    m_touchMoved = false;
}

void ScrollView::onExit() {
    // After this, later events of these touches fail the holdsTouch check and are ignored.
    dropTouches();
    updateScrolling();
    Layer::onExit();
}

// --- drawing ----------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible)
        return;
    if (!m_clipping) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    // The clip rectangle is in the view's own space and needs its world transform, while
    // Layer::visit takes the parent's. beginClip and endClip must stay paired around it.
    AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    renderer.beginClip(*this, world, Rect(0, 0, m_contentSize.width, m_contentSize.height));
    Layer::visit(renderer, parentToWorld);
    renderer.endClip(*this);
}

} // namespace gx
