/*
 * Turns test gestures into queued engine events, each followed by one director step. Design-point
 * calls go through designToView first, while the InView calls pass their point on unchanged; both
 * meet in send. Keys take the same queue-then-step route through their own dispatcher.
 */
#include "TouchInput.h"

#include "World.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"

namespace zrtest {

namespace {

// The step advances the whole scene, so time passes with every event: a tap costs two frames.
void send(gx::TouchPhase phase, const gx::Point& view, int id) {
    gx::TouchDispatcher::getInstance()->queueTouch(phase, id, view.x, view.y);
    gx::Director::getInstance()->step(World::kFrame);
}

void sendKey(gx::KeyCode key) {
    gx::KeypadDispatcher::getInstance()->queueKey(key);
    gx::Director::getInstance()->step(World::kFrame);
}

} // namespace

gx::Point designToView(const gx::Point& design) {
    gx::Director* director = gx::Director::getInstance();
    if (gx::GLView* view = director->getOpenGLView())
        return view->convertDesignToFrame(design);
    // Without a view there is no scaling to undo, only the y axis to flip: at a window height of
    // 960, y 700 becomes 260.
    return gx::Point(design.x, director->getWinSize().height - design.y);
}

void touchDown(const gx::Point& design, int id) {
    send(gx::TouchPhase::Began, designToView(design), id);
}
void touchMove(const gx::Point& design, int id) {
    send(gx::TouchPhase::Moved, designToView(design), id);
}
void touchUp(const gx::Point& design, int id) {
    send(gx::TouchPhase::Ended, designToView(design), id);
}
void touchCancel(const gx::Point& design, int id) {
    send(gx::TouchPhase::Cancelled, designToView(design), id);
}

void touchDownInView(const gx::Point& view, int id) {
    send(gx::TouchPhase::Began, view, id);
}
void touchMoveInView(const gx::Point& view, int id) {
    send(gx::TouchPhase::Moved, view, id);
}
void touchUpInView(const gx::Point& view, int id) {
    send(gx::TouchPhase::Ended, view, id);
}
void touchCancelInView(const gx::Point& view, int id) {
    send(gx::TouchPhase::Cancelled, view, id);
}

gx::Point nodeCentre(const gx::Node* node) {
    // The bounding box is in the parent's coordinates, so the parent converts its centre; a node
    // without a parent keeps the point as it is.
    gx::Rect box = node->boundingBox();
    gx::Point centre(box.getMidX(), box.getMidY());
    gx::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(centre) : centre;
}

gx::Point tapNode(const gx::Node* node, int id) {
    // Taken before the tap, because a handler may move or remove the node.
    gx::Point centre = nodeCentre(node);
    tap(centre, id);
    return centre;
}

void tap(const gx::Point& design, int id) {
    touchDown(design, id);
    touchUp(design, id);
}

void pressBack() {
    sendKey(gx::KeyCode::Back);
}
void pressMenu() {
    sendKey(gx::KeyCode::Menu);
}

} // namespace zrtest
