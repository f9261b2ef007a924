#pragma once
// The arena's list rows write their big numbers and names the same way: a
// label with a black stroke of 2 points, and for the big ones a black
// shadow at (2, -2) as well. Main thread only.

#include "ui/ZRTextStyle.h"

#include "gx/core/Point.h"

#include <string>

namespace gx {
class Label;
class Node;
} // namespace gx

namespace ArenaLabels {

// Stroked; the style's effect is not used.
gx::Label* Stroked(gx::Node* parent, const std::string& text, ZRTextStyle style, const gx::Point& position);
// Stroked and shadowed.
gx::Label* Outlined(gx::Node* parent, const std::string& text, ZRTextStyle style, const gx::Point& position);

} // namespace ArenaLabels
