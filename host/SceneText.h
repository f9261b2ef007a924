#pragma once
// Reading the scene as text: the strings of labels under a node, finding a
// node by its class name or by the text it shows, and an indented dump.

#include <string>
#include <vector>

#include "gx/core/Point.h"

namespace gx {
class Node;
}

namespace host {

// The label strings under node, visible ones only, depth first, leaving
// out what lies under the nodes of skip.
std::vector<std::string> labelTexts(gx::Node* node, size_t most = 8,
                                    const std::vector<const gx::Node*>& skip = {});
// The first visible node (depth first, root included) of that class name.
gx::Node* findByClass(gx::Node* root, const std::string& className);
// The visible node whose label shows exactly text; prefers a button above it.
gx::Node* findByText(gx::Node* root, const std::string& text);
// Where a tap on the node lands: the centre of its box, in design points.
gx::Point centreOf(const gx::Node* node);
std::string dumpTree(gx::Node* root);

} // namespace host
