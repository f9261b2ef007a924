#pragma once
// Reading the scene as text: the strings of labels under a node, finding a
// node by its name, class or the text it shows, what a finger can touch, and
// an indented dump. Scripts see the screen as the screenshots do: points of
// the design space with the origin at the top left (toScript/fromScript turn
// them into the engine's, whose origin is at the bottom left). Main thread only.

#include <string>
#include <vector>

#include "gx/core/Point.h"
#include "gx/core/Size.h"

namespace gx {
class Node;
}

namespace host {

// The label strings under node, visible ones only, depth first, leaving
// out what lies under the nodes of skip.
std::vector<std::string> labelTexts(gx::Node* node, size_t most = 8,
                                    const std::vector<const gx::Node*>& skip = {});
// The first visible node (depth first, root included) whose name or class
// is that.
gx::Node* findByClass(gx::Node* root, const std::string& nameOrClass);
// The topmost visible node whose name or class is that, preferring one a
// finger can touch (a script taps it).
gx::Node* findToTap(gx::Node* root, const std::string& nameOrClass);
// The topmost visible label that shows exactly text; when it sits on a
// control (a button's caption, or a label placed inside it), the control.
gx::Node* findByText(gx::Node* root, const std::string& text);
// Where a tap on the node lands: the centre of its box, in design points.
gx::Point centreOf(const gx::Node* node);
// The node's box in the design space, origin at the top left.
void scriptBox(const gx::Node* node, gx::Point& topLeft, gx::Size& size);
// A control that takes touches now, a layer taking touches, or a text
// field: visible with every ancestor, in the running scene.
bool isTouchable(const gx::Node* node);
// Every touchable node under root (its own box holds at least a point).
std::vector<gx::Node*> touchables(gx::Node* root);
// The design height (the script's y runs down from it).
float designHeight();
gx::Point fromScript(float x, float y);
gx::Point toScript(const gx::Point& design);
// One line a node: class, name, tag, box (top left, size), visible,
// touchable and a label's text, indented by depth.
std::string dumpTree(gx::Node* root);
// A node of the engine's own classes (gx::), not one of the game's.
bool isEngineClass(const gx::Node* node);

} // namespace host
