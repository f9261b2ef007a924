#pragma once
// Where the screens after a battle stand: each is laid out from the window
// centre, and its parent is a battle layer (itself at the centre) or the
// scene (at the window's corner). Static members only; main thread only.

namespace gx {
class Node;
}

class StoryScreenPlace {
public:
    // Puts the node's origin at the centre of the visible window, in its
    // parent's space (no parent: the parent is taken to be the scene).
    static void AtWindowCentre(gx::Node* node);
};
