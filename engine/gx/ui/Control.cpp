/*
 * Keeps a widget's state flags, sends its events to bound handlers, decides whether a touch
 * belongs to it and passes touches on to the enclosing scroll view. Handlers sit in one list per
 * event bit, and sendEvents checks each against the live list just before calling it. m_sharedView
 * and m_sharedTouch are set together in shareTouchBegan and cleared together in stopSharing.
 * Subclasses call the share methods from their own touch hooks and override needsLayout to follow
 * state changes.
 */
#include "gx/ui/Control.h"

#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/ui/ScrollView.h"

#include <algorithm>

namespace gx {

Control::Control() {
    // Placed by the anchor like any node, not by the lower-left corner.
    m_ignoreAnchor = false;
    m_anchorPoint = Point(0.5f, 0.5f);
}

Control::~Control() {
    stopSharing();
}

bool Control::init() {
    setTouchEnabled(true);
    return true;
}

// --- handlers ---------------------------------------------------------------

void Control::addHandler(Ref* target, ControlFn fn, unsigned events) {
    if (!target || !fn)
        return;
    dropDeadBindings();
    // The pair goes into the list of each bit set: events 0b101 adds it to lists 0 and 2. Bits
    // from kEventBits up are ignored.
    for (int bit = 0; bit < kEventBits; ++bit) {
        if (!(events & (1u << bit)))
            continue;
        Binding b{target, fn};
        if (!isBound(static_cast<unsigned>(bit), b))
            m_handlers[bit].push_back(b);
    }
}

void Control::removeHandler(Ref* target, ControlFn fn, unsigned events) {
    dropDeadBindings();
    for (int bit = 0; bit < kEventBits; ++bit) {
        if (!(events & (1u << bit)))
            continue;
        auto& list = m_handlers[bit];
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Binding& b) {
                                      return (!target || b.target.get() == target) && (!fn || b.fn == fn);
                                  }),
                   list.end());
    }
}

void Control::dropDeadBindings() {
    for (auto& list : m_handlers)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Binding& b) { return !b.target; }),
                   list.end());
}

bool Control::isBound(unsigned bit, const Binding& b) const {
    // The liveness test matters because two links whose targets are gone would both give null and
    // compare equal.
    for (const Binding& x : m_handlers[bit])
        if (x.target && x.target.get() == b.target.get() && x.fn == b.fn)
            return true;
    return false;
}

void Control::sendEvents(unsigned events) {
    RefGuard keepSelf(this);
    // Leaving the scene stops the dispatch only for a control that was running at the start; one
    // outside the scene still reaches its handlers.
    const bool wasRunning = isRunning();
    for (int bit = 0; bit < kEventBits; ++bit) {
        const unsigned event = 1u << bit;
        if (!(events & event))
            continue;
        // A copy: handlers may bind and unbind while they run.
        std::vector<Binding> bound = m_handlers[bit];
        // A handler bound to this event during the loop waits for the next send. One bound to a
        // higher bit in the same set is still reached, as that list is copied later.
        for (const Binding& b : bound) {
            if (wasRunning && !isRunning())
                return;
            if (!isBound(static_cast<unsigned>(bit), b))
                continue; // unbound by an earlier handler, or its target is gone
            Ref* target = b.target.get();
            RefGuard keepTarget(target);
            (target->*b.fn)(this, event);
        }
    }
}

// --- state ------------------------------------------------------------------

void Control::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    needsLayout();
}

unsigned Control::getState() const {
    // The flags are independent, so a disabled control keeps its selection and shows it again once
    // enabled.
    if (!m_enabled)
        return ControlState::Disabled;
    if (m_highlighted)
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

// --- hit tests --------------------------------------------------------------

bool Control::isTouchInside(const Touch* touch) const {
    // The bounding box is in the parent's space, so the touch is converted there; without a parent
    // the location is used as it is.
    Point p = m_parent ? m_parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(p);
}

ScrollView* Control::enclosingScrollView() const {
    for (Node* n = m_parent; n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n))
            return view;
    return nullptr;
}

bool Control::isInsideClipping(const Point& world) const {
    // Checks each ancestor, not just the nearest view, since an outer list can clip an inner one.
    for (Node* n = m_parent; n; n = n->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(n);
        if (view && view->isClippingToBounds() && !view->isPointInView(world))
            return false;
    }
    return true;
}

bool Control::canTakeTouch(const Touch* touch) const {
    return m_enabled && isVisibleInTree() && isTouchInside(touch) && isInsideClipping(touch->getLocation());
}

// --- sharing with the scroll view -------------------------------------------

void Control::shareTouchBegan(Touch* touch) {
    // Ends any share left from an earlier touch, so at most one is held.
    stopSharing();
    ScrollView* view = enclosingScrollView();
    if (!view || !view->isRunning())
        return;
    // Keeps the view alive through its own hook; the lasting references are taken only once it has
    // claimed the touch.
    RefGuard keep(view);
    if (!view->onTouchBegan(touch))
        return;
    view->retain();
    touch->retain();
    m_sharedView = view;
    m_sharedTouch = touch;
}

void Control::shareTouchMoved(Touch* touch) {
    if (m_sharedView && touch == m_sharedTouch) {
        // Scrolling may take this control off the scene, and onExit then releases m_sharedView
        // while the view's hook is still running.
        RefGuard keep(m_sharedView);
        m_sharedView->onTouchMoved(touch);
    }
}

void Control::shareTouchEnded(Touch* touch) {
    if (m_sharedView && touch == m_sharedTouch) {
        ScrollView* view = m_sharedView;
        RefGuard keep(view);
        // Sharing ends before the view is told, so if its hook removes this control, onExit finds
        // nothing left to hand over.
        stopSharing();
        view->onTouchEnded(touch);
    }
}

void Control::shareTouchCancelled(Touch* touch) {
    if (m_sharedView && touch == m_sharedTouch) {
        ScrollView* view = m_sharedView;
        RefGuard keep(view);
        stopSharing();
        view->onTouchCancelled(touch);
    }
}

void Control::stopSharing() {
    GX_SAFE_RELEASE(m_sharedView);
    GX_SAFE_RELEASE(m_sharedTouch);
}

void Control::onExit() {
    if (m_sharedView) {
        // The rest of the touch goes to the view, which would otherwise wait
        // for an end that never comes.
        ScrollView* view = m_sharedView;
        Touch* touch = m_sharedTouch;
        // Both are held locally because stopSharing gives up the control's references while the
        // handover still needs them.
        RefGuard keepView(view);
        RefGuard keepTouch(touch);
        stopSharing();
        TouchDispatcher* dispatcher = TouchDispatcher::existingInstance();
        bool handed = dispatcher && view->isRunning() && view->holdsTouch(touch) &&
                      dispatcher->handOverTouch(touch, this, view);
        // If the handover did not happen but the view still holds the touch, a cancel closes it.
        if (!handed && view->holdsTouch(touch))
            view->onTouchCancelled(touch);
    }
    // Set directly rather than through setHighlighted, so leaving the scene causes no layout.
    m_highlighted = false;
    Layer::onExit();
}

} // namespace gx
