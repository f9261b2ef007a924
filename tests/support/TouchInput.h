#pragma once
// Touches and keys as the platform would send them. Each call queues the
// event and runs one frame (1/60 s) so that it is dispatched. Design points
// have their origin at the lower left; view points are frame pixels from the
// top left. Main thread only.

#include "gx/core/Point.h"

namespace gx {
class Node;
}

namespace zrtest {

gx::Point designToView(const gx::Point& design);

void touchDown(const gx::Point& design, int id = 0);
void touchMove(const gx::Point& design, int id = 0);
void touchUp(const gx::Point& design, int id = 0);
void touchCancel(const gx::Point& design, int id = 0);

void touchDownInView(const gx::Point& view, int id = 0);
void touchMoveInView(const gx::Point& view, int id = 0);
void touchUpInView(const gx::Point& view, int id = 0);
void touchCancelInView(const gx::Point& view, int id = 0);

// Centre of the node's bounding box in world (design) points.
gx::Point nodeCentre(const gx::Node* node);
// Down, then up a frame later, at the node's centre; returns that point.
gx::Point tapNode(const gx::Node* node, int id = 0);
// Down and up at a design point, a frame apart.
void tap(const gx::Point& design, int id = 0);

void pressBack();
void pressMenu();

} // namespace zrtest
