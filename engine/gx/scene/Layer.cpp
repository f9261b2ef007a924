/*
 * Ties a node's touch and key registration to its time in the running scene. The setters store the
 * wish, and while the layer runs they also pass it on to the dispatchers; otherwise onEnter()
 * reads the stored values and registers with them. onExit() takes the layer out again but leaves
 * the flags set, so a layer that re-enters is registered anew.
 */
#include "gx/scene/Layer.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"

namespace gx {

// The centred anchor makes the layer scale and turn about its middle, while the ignore flag keeps
// its position meaning the lower-left corner.
Layer::Layer() : m_touchPriority(TouchDispatcher::kDefaultPriority) {
    m_ignoreAnchor = true;
    m_anchorPoint = Point(0.5f, 0.5f);
}

Layer::~Layer() {
    // A layer normally leaves the dispatchers on exit; this covers one that
    // was registered by hand and never entered.
    if (TouchDispatcher* touch = TouchDispatcher::existingInstance())
        touch->removeHandler(this);
    if (KeypadDispatcher* keypad = KeypadDispatcher::existingInstance())
        keypad->removeHandler(this);
}

Layer* Layer::create() {
    Layer* l = new Layer();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    if (m_touchMode == TouchMode::AllAtOnce)
        dispatcher->addStandardHandler(this, m_touchPriority);
    else
        dispatcher->addTargetedHandler(this, m_touchPriority, m_swallowsTouches);
}

void Layer::unregisterTouch() {
    // Asks for an existing dispatcher only, since creating one just to remove a handler would be
    // pointless.
    if (TouchDispatcher* dispatcher = TouchDispatcher::existingInstance())
        dispatcher->removeHandler(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!m_running)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    if (m_touchEnabled && m_running) {
        // The mode decides which kind of handler is registered, so the old one has to go first.
        // Registering goes through the virtual method, so a subclass's own registration is used
        // here too.
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    // A registered handler is updated in place; outside the running scene the stored priority
    // waits for the next registration.
    if (m_touchEnabled && m_running)
        TouchDispatcher::getInstance()->setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches == swallows)
        return;
    m_swallowsTouches = swallows;
    if (m_touchEnabled && m_running)
        TouchDispatcher::getInstance()->setSwallowsTouches(this, swallows);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!m_running)
        return;
    if (enabled)
        KeypadDispatcher::getInstance()->addHandler(this);
    else
        KeypadDispatcher::getInstance()->removeHandler(this);
}

void Layer::onEnter() {
    // Registered before the children enter, so that a child layer at the same
    // priority (registered later) is asked first.
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        KeypadDispatcher::getInstance()->addHandler(this);
    Node::onEnter();
}

// Handlers are removed before the children exit, the same order as in onEnter().
void Layer::onExit() {
    if (m_touchEnabled)
        unregisterTouch();
    if (m_keypadEnabled)
        KeypadDispatcher::getInstance()->removeHandler(this);
    Node::onExit();
}

} // namespace gx
