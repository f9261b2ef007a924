/*
 * Implements the scene tree: ownership of children, enter and exit callbacks, placement, and
 * drawing in z order. A parent retains its children, and they point back to it without retaining
 * it. While a node runs, a child added to it enters at once and a child removed from it exits
 * first; timers and actions started on a node that is not running begin paused and are resumed by
 * onEnter(). Adding or reordering only marks the child list dirty, and getChildren() or visit()
 * sorts it when needed. Matrices are built from the fields on demand, and visit() passes their
 * product down the tree.
 */
#include "gx/scene/Node.h"

#include "gx/actions/Action.h"
#include "gx/actions/ActionManager.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/render/Renderer.h"
#include "gx/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace gx {

namespace {
// Shared by all nodes and only ever raised, so a later arrival has the higher number whichever
// parent it joins.
unsigned long s_arrivalCounter = 0;

// Holds a retained copy of a child list, so that callbacks may change the
// real list while it is walked.
struct ChildSnapshot {
    explicit ChildSnapshot(const std::vector<Node*>& children) : items(children) {
        for (Node* n : items)
            n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : items)
            n->release();
    }
    std::vector<Node*> items;
};
} // namespace

Node* Node::create() {
    Node* n = new Node();
    if (n->init()) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

Node::Node() = default;

// A child retained elsewhere outlives this node, so its parent pointer is cleared before the
// release. The director is looked up without creating one, as a node may be destroyed at process
// end.
Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    GX_SAFE_RELEASE(m_userObject);
    if (Director* d = Director::existingInstance())
        d->getScheduler()->unscheduleAllForTarget(this);
}

Scheduler* Node::scheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::actionManager() const { return Director::getInstance()->getActionManager(); }

void Node::setPosition(const Point& p) { m_position = p; }

void Node::setAnchorPoint(const Point& p) { m_anchorPoint = p; }

Point Node::getAnchorPointInPoints() const {
    return Point(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setContentSize(const Size& s) { m_contentSize = s; }

void Node::setScale(float s) { m_scaleX = m_scaleY = s; }

void Node::setScaleX(float s) { m_scaleX = s; }

void Node::setScaleY(float s) { m_scaleY = s; }

void Node::setRotation(float degrees) { m_rotation = degrees; }

void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible)
            return false;
    return true;
}

// Multiplies opacities upwards and stops at the first parent that does not cascade. Opacity 200
// under a cascading parent at 128 gives 200 * 128 / 255 = 100.4, shown as 100. The product stays a
// float until the end, so rounding errors do not pile up over the levels.
uint8_t Node::getDisplayedOpacity() const {
    float value = m_opacity;
    for (const Node* n = this; n->m_parent && n->m_parent->m_cascadeOpacity; n = n->m_parent)
        value = value * n->m_parent->m_opacity / 255.0f;
    return static_cast<uint8_t>(std::lround(value));
}

Color3B Node::getDisplayedColor() const {
    float r = m_color.r, g = m_color.g, b = m_color.b;
    for (const Node* n = this; n->m_parent && n->m_parent->m_cascadeColor; n = n->m_parent) {
        r = r * n->m_parent->m_color.r / 255.0f;
        g = g * n->m_parent->m_color.g / 255.0f;
        b = b * n->m_parent->m_color.b / 255.0f;
    }
    return Color3B(static_cast<uint8_t>(std::lround(r)), static_cast<uint8_t>(std::lround(g)),
                   static_cast<uint8_t>(std::lround(b)));
}

void Node::setUserObject(Ref* object) {
    // Retained before the old object is released, so that setting the same object again cannot
    // destroy it.
    if (object)
        object->retain();
    GX_SAFE_RELEASE(m_userObject);
    m_userObject = object;
}

// Keeps the z order and tag the child already has. The null checks only let a null child reach the
// full overload, which logs and ignores it.
void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->m_parent) {
        log("Node::addChild: %s already has a parent", child->describe().c_str());
        return;
    }
    child->m_tag = tag;
    insertChild(child, zOrder);
    // A running parent has had its own enter callbacks, so the child gets both here; otherwise it
    // waits for the parent's onEnter().
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = ++s_arrivalCounter;
    child->m_parent = this;
    m_children.push_back(child);
    m_reorderDirty = true;
}

void Node::setZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_zOrder = z;
}

// The fresh arrival number puts the child after its siblings of equal z order, so it is drawn over
// them, even when zOrder is the value it already had.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = ++s_arrivalCounter;
    m_reorderDirty = true;
}

void Node::sortChildrenIfNeeded() const {
    if (!m_reorderDirty)
        return;
    // Children with z order 0, -1 and 0, added in that sequence, come out as second, first, third.
    // Arrival numbers settle ties, so the result does not depend on the order the list was in.
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder)
            return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return m_children;
}

// Searches direct children only, in the list's present order, without sorting first.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its callbacks and until the last line, even if a callback
    // drops the other references. The parent pointer is cleared only after the callbacks, so they
    // can still reach the parent.
    RefGuard keep(child);
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // onExit may have changed the list; look the child up again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    child->m_parent = nullptr;
    m_children.erase(it);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is read afresh on each pass, because exit callbacks may remove further children.
    while (!m_children.empty()) {
        Node* child = m_children.back();
        detachChild(child, cleanup);
    }
}

void Node::onEnter() {
    // Set before the children are entered, so a child added by one of their callbacks enters
    // through addChild(). The checks in the loop then skip a child that has been moved away or is
    // already running.
    m_running = true;
    resumeSchedulerAndActions();
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.items)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.items)
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.items)
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
}

void Node::onExit() {
    {
        // Children exit while this node still counts as running, the reverse of onEnter(). The
        // inner scope releases the snapshot before this node is paused.
        ChildSnapshot snapshot(getChildren());
        for (Node* child : snapshot.items)
            if (child->m_parent == this && child->m_running)
                child->onExit();
    }
    pauseSchedulerAndActions();
    m_running = false;
}

// Drops the actions and timers of the whole subtree, whereas onExit() only pauses them. A node
// removed without cleanup can therefore be added again and carry on.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot snapshot(m_children);
    for (Node* child : snapshot.items)
        child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    // The last argument starts the action paused when the node is not in the running scene;
    // onEnter() resumes it.
    actionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, const_cast<Node*>(this)); }

unsigned Node::numberOfRunningActions() const {
    return actionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::schedule(TimerFn fn) { schedule(fn, 0.0f); }

void Node::schedule(TimerFn fn, float interval) { schedule(fn, interval, Scheduler::kRepeatForever, 0.0f); }

// The other schedule overloads and scheduleOnce() end here, so the paused start for a node that is
// not running applies to them all.
void Node::schedule(TimerFn fn, float interval, unsigned repeat, float delay) {
    scheduler()->schedule(fn, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(TimerFn fn, float delay) { schedule(fn, 0.0f, 0, delay); }

void Node::unschedule(TimerFn fn) { scheduler()->unschedule(fn, this); }

void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(TimerFn fn) const { return scheduler()->isScheduled(fn, const_cast<Node*>(this)); }

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(this, GX_TIMER(Node::update), priority, !m_running);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// A point goes through these steps from the last to the first: shifted by the anchor, scaled,
// turned, then moved into place. With size 100x50, anchor (0.5, 0.5), position (10, 20) and scale
// 2, the local origin goes to (-50, -25), then (-100, -50), then (-90, -30).
AffineTransform Node::nodeToParentTransform() const {
    Point anchor = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    // Adding the anchor here cancels the shift at the end, so an unscaled, unrotated node has its
    // lower-left corner exactly at its position.
    if (m_ignoreAnchor) {
        x += anchor.x;
        y += anchor.y;
    }
    AffineTransform t = AffineTransform::translation(x, y);
    if (m_rotation != 0)
        t = t.rotate(-m_rotation * 3.14159265358979f / 180.0f);
    if (m_scaleX != 1 || m_scaleY != 1)
        t = t.scale(m_scaleX, m_scaleY);
    if (anchor.x != 0 || anchor.y != 0)
        t = t.translate(-anchor.x, -anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Applies the node's own matrix first and then each ancestor's, going outwards; visit() builds
    // the same product from the root down.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = t.concat(p->nodeToParentTransform());
    return t;
}

// In the parent's coordinates, and from this node's content size alone: children that stick out
// are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

// Measures from the anchor point instead of the lower-left corner: in a 100x50 node anchored at
// its middle, local (60, 25) becomes (10, 0).
Point Node::convertToNodeSpaceAR(const Point& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// An invisible node hides its whole subtree, as the walk stops here. The real child list is walked
// without a retained copy, so drawing code must not add or remove children.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible)
        return;
    AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z order are drawn beneath the node itself. The index carries over to
    // the second loop: with z orders -1, 0 and 2 it stops at 1, the node draws, and the other two
    // follow on top.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i)
        m_children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < m_children.size(); ++i)
        m_children[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

std::string Node::describe() const {
    if (!m_name.empty())
        return m_name;
    return className();
}

std::string Node::className() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangler returns a buffer from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Engine classes lose their namespace, so gx::Layer reads as Layer; names from other
    // namespaces stay whole.
    if (name.rfind("gx::", 0) == 0)
        name = name.substr(4);
    return name;
}

} // namespace gx
