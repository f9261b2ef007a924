#pragma once
// The base of every screen: a node as big as the design area, placed by its
// lower-left corner, that can take touches and the back and menu keys.
//
// Touch: with touch enabled, the layer registers with the touch dispatcher
// when it enters the running scene and unregisters when it exits (enabling
// or disabling while it runs takes effect at once). One-by-one mode (the
// default) registers a targeted handler at the layer's priority (default
// TouchDispatcher::kDefaultPriority, 0) that swallows the touches it claims
// unless told otherwise; all-at-once mode registers a standard handler that
// gets the touch sets. Override registerWithTouchDispatcher to register
// differently, and the TouchHandler callbacks to act on touches (a layer
// claims nothing by default).
//
// Keys: with the keypad enabled, the layer hears keyBackClicked and
// keyMenuClicked while it is in the running scene.
// Main thread only.

#include "gx/input/KeypadHandler.h"
#include "gx/input/TouchHandler.h"
#include "gx/scene/Node.h"

namespace gx {

enum class TouchMode {
    OneByOne, // targeted: claim single touches
    AllAtOnce // standard: every touch not swallowed, as sets
};

class Layer : public Node, public TouchHandler, public KeypadHandler {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // Called on enter (and when touch is enabled while running) to register.
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    ~Layer() override;

private:
    void unregisterTouch();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::OneByOne;
    int m_touchPriority;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

} // namespace gx
