#pragma once
// Layout hook the top bar and the chapter screens call while they lay out.
// The design resolution already keeps the top edge where they expect it, so
// it leaves the node where it is. Static members only; main thread only.

namespace gx {
class Node;
}

class VisibleRect {
public:
    static void topY(gx::Node* node, float offset);
};
