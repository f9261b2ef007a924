/*
 * Searches and prints node trees by recursion from a given root, visiting a parent before its
 * children. Both entry points accept a null root: the search returns null and the dump is empty.
 */
#include "SceneQuery.h"

#include <sstream>

namespace zrtest {

gx::Node* findByTag(gx::Node* root, int tag) {
    if (!root)
        return nullptr;
    if (root->getTag() == tag)
        return root;
    // With duplicate tags, a match deep under an earlier child wins over a later sibling.
    for (gx::Node* child : root->getChildren())
        if (gx::Node* hit = findByTag(child, tag))
            return hit;
    return nullptr;
}

namespace {
void dumpInto(gx::Node* node, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node->describe();
    if (node->getTag() != gx::Node::kInvalidTag)
        out << " tag=" << node->getTag();
    out << " pos=" << node->getPosition() << " size=" << node->getContentSize();
    if (!node->isVisible())
        out << " hidden";
    out << "\n";
    for (gx::Node* child : node->getChildren())
        dumpInto(child, depth + 1, out);
}
} // namespace

std::string dumpTree(gx::Node* root) {
    std::ostringstream out;
    if (root)
        dumpInto(root, 0, out);
    return out.str();
}

} // namespace zrtest
