#pragma once
// The frame the start-up screens share: a node frame at the screen centre
// holding the background "bg_004" and the panel "box_033"; with an icon,
// also the title bar "bar 006" and that icon of the login folder on it.
// Main thread only.

namespace gx {
class Node;
}

namespace StartupFrame {

// The node frame, added to the screen; null icon: no bar.
gx::Node* Make(gx::Node* screen, const char* icon);

} // namespace StartupFrame
