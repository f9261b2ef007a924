#include "SceneText.h"

#include "gx/scene/Node.h"
#include "gx/text/Label.h"

#include <sstream>

namespace host {

namespace {
void collect(gx::Node* node, std::vector<std::string>& out, size_t most,
             const std::vector<const gx::Node*>& skip) {
    if (!node || !node->isVisible() || out.size() >= most)
        return;
    for (const gx::Node* s : skip)
        if (s == node)
            return;
    if (auto* label = dynamic_cast<gx::Label*>(node))
        if (!label->getString().empty())
            out.push_back(label->getString());
    for (gx::Node* child : node->getChildren())
        collect(child, out, most, skip);
}

void dumpInto(gx::Node* node, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node->describe();
    if (node->getTag() != gx::Node::kInvalidTag)
        out << " tag=" << node->getTag();
    if (auto* label = dynamic_cast<gx::Label*>(node))
        out << " \"" << label->getString() << "\"";
    if (!node->isVisible())
        out << " hidden";
    out << "\n";
    for (gx::Node* child : node->getChildren())
        dumpInto(child, depth + 1, out);
}
} // namespace

std::vector<std::string> labelTexts(gx::Node* node, size_t most, const std::vector<const gx::Node*>& skip) {
    std::vector<std::string> out;
    collect(node, out, most, skip);
    return out;
}

gx::Point centreOf(const gx::Node* node) {
    gx::Rect box = node->boundingBox();
    gx::Point centre(box.getMidX(), box.getMidY());
    if (node->getParent())
        centre = node->getParent()->convertToWorldSpace(centre);
    return centre;
}

gx::Node* findByClass(gx::Node* root, const std::string& className) {
    if (!root || !root->isVisible())
        return nullptr;
    if (root->describe() == className)
        return root;
    for (gx::Node* child : root->getChildren())
        if (gx::Node* hit = findByClass(child, className))
            return hit;
    return nullptr;
}

gx::Node* findByText(gx::Node* root, const std::string& text) {
    if (!root || !root->isVisible())
        return nullptr;
    if (auto* label = dynamic_cast<gx::Label*>(root))
        if (label->getString() == text)
            return label;
    const auto& children = root->getChildren();
    // Topmost first: later children draw above earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (gx::Node* hit = findByText(*it, text))
            return hit;
    return nullptr;
}

std::string dumpTree(gx::Node* root) {
    std::ostringstream out;
    if (root)
        dumpInto(root, 0, out);
    return out.str();
}

} // namespace host
