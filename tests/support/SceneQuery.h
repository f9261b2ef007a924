#pragma once
// Finding nodes in a tree and dumping it as indented text, for tests.

#include "gx/scene/Node.h"

#include <string>
#include <vector>

namespace zrtest {

template <class T> void collectNodes(gx::Node* root, std::vector<T*>& out) {
    if (!root)
        return;
    if (auto* t = dynamic_cast<T*>(root))
        out.push_back(t);
    for (gx::Node* child : root->getChildren())
        collectNodes<T>(child, out);
}

// Every node of type T in the tree under root (root included), depth first.
template <class T> std::vector<T*> findNodes(gx::Node* root) {
    std::vector<T*> out;
    collectNodes<T>(root, out);
    return out;
}

template <class T> T* findNode(gx::Node* root) {
    auto all = findNodes<T>(root);
    return all.empty() ? nullptr : all.front();
}

// First node with the tag, depth first.
gx::Node* findByTag(gx::Node* root, int tag);

// One line per node: class (or name), tag, position, size, hidden marker.
std::string dumpTree(gx::Node* root);

} // namespace zrtest
