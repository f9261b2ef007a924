#pragma once
// The base of the widgets that take touches and report control events
// (ControlEvent.h) to handlers: a target plus a member function of it, called
// with the control as sender and the event. Several handlers of an event run
// in the order they were bound; binding the same pair again adds nothing.
//
// Lifetimes: the control does not retain its targets (a screen is usually
// the parent of its buttons, so retaining would make a cycle); it holds them
// by weak links, so a target destroyed first is simply no longer called and
// its bindings are dropped. For the length of a dispatch the
// control and each target are retained, so a handler may remove the control's
// whole screen. Once the control leaves the running scene during a dispatch,
// no further handler runs (nor the events that would have followed).
//
// Touch: a control is a targeted touch handler, registered at its touch
// priority (default TouchDispatcher::kDefaultPriority, 0) while it is in the
// running scene, swallowing the touches it claims. It takes a touch only when
// it is enabled, visible with all its ancestors, the touch is inside its
// bounding box and inside the view rectangle of every clipping scroll view it
// sits in.
//
// Inside a scroll view: the control shares each touch it claims with the
// nearest enclosing scroll view (which otherwise would not see it, as the
// control swallows it): the view gets the touch's begin, moves, end or cancel
// through its own touch hooks, so a drag that starts on a button in a list
// scrolls the list. The view is told first on moves and ends (the control
// then judges inside or outside where the content has moved it), after the
// control's touch-down handlers on begin. When the control leaves the scene
// in the middle of such a touch (its cell was recycled), the rest of the touch
// is handed over to the view.
//
// Main thread only.

#include "gx/core/Selectors.h"
#include "gx/core/WeakLink.h"
#include "gx/scene/Layer.h"
#include "gx/ui/ControlEvent.h"

#include <vector>

namespace gx {

class ScrollView;
class Touch;

class Control : public Layer {
public:
    // Handlers. A null target or function binds nothing.
    void addHandler(Ref* target, ControlFn fn, unsigned events);
    // Unbinds the pair from the events; a null fn unbinds every function of
    // the target, a null target every handler of the events.
    void removeHandler(Ref* target, ControlFn fn, unsigned events);
    void removeHandlers(unsigned events) { removeHandler(nullptr, nullptr, events); }
    // Calls the handlers of each event in the set, lowest bit first.
    void sendEvents(unsigned events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // Disabled, else highlighted, else selected, else normal (ControlState).
    unsigned getState() const;

    // Inside the bounding box (in the parent's space).
    virtual bool isTouchInside(const Touch* touch) const;
    // Every test of the header's "Touch" paragraph.
    bool canTakeTouch(const Touch* touch) const;
    // The nearest scroll view among the ancestors, or null.
    ScrollView* enclosingScrollView() const;
    // Whether the world point lies inside the view rectangle of every
    // clipping scroll view among the ancestors.
    bool isInsideClipping(const Point& world) const;

    void onExit() override;

protected:
    Control();
    ~Control() override;
    bool init() override;
    // Re-lays out the control after a state change.
    virtual void needsLayout() {}

    // Sharing the current touch with the enclosing scroll view.
    void shareTouchBegan(Touch* touch);
    void shareTouchMoved(Touch* touch);
    void shareTouchEnded(Touch* touch);
    void shareTouchCancelled(Touch* touch);
    bool isSharingTouch() const { return m_sharedView != nullptr; }

private:
    struct Binding {
        WeakLink<Ref> target;
        ControlFn fn = nullptr;
    };
    static constexpr int kEventBits = 10;

    void stopSharing();
    bool isBound(unsigned bit, const Binding& b) const;
    void dropDeadBindings();

    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    std::vector<Binding> m_handlers[kEventBits];

    ScrollView* m_sharedView = nullptr; // retained while sharing
    Touch* m_sharedTouch = nullptr;     // retained while sharing
};

} // namespace gx
