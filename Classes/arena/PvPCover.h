#pragma once
// The PvP corner's screens stack as children (mode select, treasure list,
// piece board, holders; boss list and ally choice). A covered screen's own
// parts stay where they are but must take no touch, so each frame it hides
// them while a screen of its own covers it, and shows them again when that
// screen goes: Update does it for the parts given. Main thread only.

#include <initializer_list>

namespace gx {
class Node;
}

namespace PvPCover {

// Whether one of the screen's children is a screen (a ZRLayer, not a popup) that shows.
bool IsCovered(const gx::Node* screen);
// The parts hidden while the screen is covered, shown otherwise.
void Update(const gx::Node* screen, std::initializer_list<gx::Node*> parts);

} // namespace PvPCover
