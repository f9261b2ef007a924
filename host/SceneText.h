#pragma once
// Reading the scene as text: the strings of labels under a node, finding a
// node by its class name or by the text it shows, and an indented dump.

#include <string>
#include <vector>

namespace gx {
class Node;
}

namespace host {

// The label strings under node, visible ones only, depth first.
std::vector<std::string> labelTexts(gx::Node* node, size_t most = 8);
// The first visible node (depth first, root included) of that class name.
gx::Node* findByClass(gx::Node* root, const std::string& className);
// The visible node whose label shows exactly text; prefers a button above it.
gx::Node* findByText(gx::Node* root, const std::string& text);
std::string dumpTree(gx::Node* root);

} // namespace host
