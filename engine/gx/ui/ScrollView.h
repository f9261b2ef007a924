#pragma once
// A window of the view size onto a container node that is moved under it.
// The view is placed by its lower-left corner; its own content size is the
// view size. The container's position is the content offset: (0, 0) puts the
// container's lower-left corner on the view's, and the offset runs from
// minContainerOffset() (the container's top or right edge on the view's) to
// maxContainerOffset() (0, 0). Along an axis where the container is smaller
// than the view, both ends are the same: the container sits against the top
// (vertically) or the left (horizontally).
//
// Touch: a targeted handler at the view's touch priority (default
// TouchDispatcher::kDefaultPriority, 0) while in the running scene. It claims
// a touch that comes down inside the view rectangle while the view and its
// ancestors are visible, and it does NOT swallow: handlers asked after it (at
// higher priority numbers) still get the touch. A finger that stays within
// kTapThreshold points of where it came down is a tap: the content does not
// move and isTouchMoved() stays false; past that the content follows the
// finger from where it came down (along the view's direction), beyond the
// ends only when the view bounces. On release after a move the content
// decelerates, stepped by the clock, and stops; then, out of bounds, it
// returns inside over kBounceDuration. Two fingers do not scroll. Controls in
// the container share their touches with the view (see Control.h).
//
// Clipping (on by default): children are drawn only inside the view
// rectangle (a begin and end clip around them in the draw list), and controls
// inside take no touch outside it.
//
// Subclasses may override the touch hooks (and call up to them), onScroll
// (every offset change; the default tells the delegate) and the pause and
// resume hooks onScrollStarted / onScrollStopped, called when the content
// starts moving (drag, deceleration or animation) and when all of it has
// stopped.
//
// The container is a child (owned); the delegate is not owned (a weak link:
// once it is destroyed nothing is told). Main thread only.

#include "gx/core/WeakLink.h"
#include "gx/scene/Layer.h"
#include "gx/ui/ScrollViewDelegate.h"

#include <vector>

namespace gx {

class Touch;

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    static constexpr float kTapThreshold = 5;
    static constexpr float kBounceDuration = 0.15f;
    // Per 1/60 s while decelerating, and the speed (points per second) under
    // which it stops.
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kStopSpeed = 60;

    // Autoreleased; a null container makes an empty node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_contentSize; }
    // The view size, as for setViewSize.
    void setContentSize(const Size& size) override;

    Node* getContainer() const { return m_container; }
    // Replaces the container (the old one is removed); null makes an empty one.
    void setContainer(Node* container);
    void setContainerSize(const Size& size);
    Size getContainerSize() const;

    void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection getDirection() const { return m_direction; }

    // Moves the content at once (clamped unless the view bounces) or over
    // kBounceDuration; either stops a running deceleration or animation.
    void setContentOffset(const Point& offset, bool animated = false);
    // Moves the content linearly so that it is at `offset` after `seconds`.
    void setContentOffsetInDuration(const Point& offset, float seconds);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    // Clamped into [min, max].
    Point clampOffset(const Point& offset) const;

    void setBounceable(bool bounce) { m_bounceable = bounce; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clip) { m_clipping = clip; }
    bool isClippingToBounds() const { return m_clipping; }

    // Scales the container and tells the delegate.
    void setZoomScale(float scale);
    float getZoomScale() const;

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate.get(); }

    // One finger is down that came down inside the view.
    bool isDragging() const { return m_dragging; }
    // That finger went more than kTapThreshold points from where it came down.
    bool isTouchMoved() const { return m_touchMoved; }
    // The finger's last point, in the view's node space.
    Point getTouchPoint() const { return m_touchPoint; }
    size_t getTouchCount() const { return m_touches.size(); }
    bool holdsTouch(const Touch* touch) const;
    bool isDecelerating() const { return m_decelerating; }
    bool isAnimating() const { return m_animating; }
    // Dragging with a move, decelerating or animating.
    bool isScrolling() const { return m_scrolling; }

    // The view rectangle in world space.
    Rect getViewRectInWorld() const;
    bool isPointInView(const Point& world) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ScrollView();
    ~ScrollView() override;

    virtual void onScroll();
    virtual void onZoom();
    virtual void onScrollStarted() {}
    virtual void onScrollStopped() {}

    // Moves the content and calls onScroll, nothing else.
    void moveContent(const Point& offset);
    // Back inside the bounds, over kBounceDuration when animated.
    void relocateContainer(bool animated);

private:
    void stepDeceleration(float dt);
    void stepAnimation(float dt);
    void startAnimation(const Point& to, float seconds);
    void stopDeceleration();
    void stopAnimation();
    void updateScrolling();
    Point alongDirection(const Point& delta) const;
    void dropTouches();

    Node* m_container = nullptr; // child
    ScrollDirection m_direction = ScrollDirection::Both;
    bool m_bounceable = true;
    bool m_clipping = true;
    WeakLink<ScrollViewDelegate> m_delegate; // not owned

    std::vector<Touch*> m_touches; // retained
    bool m_dragging = false;
    bool m_touchMoved = false;
    Point m_touchPoint;    // node space
    double m_moveTime = 0; // clock time of the last move's frame
    double m_baseTime = 0; // clock time of the frame before it
    Point m_frameMove;     // content moved during the last move's frame
    Point m_velocity;      // points per second

    bool m_decelerating = false;
    bool m_animating = false;
    Point m_animFrom, m_animTo;
    float m_animDuration = 0, m_animElapsed = 0;
    bool m_scrolling = false;
};

} // namespace gx
