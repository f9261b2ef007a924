/*
 * Walks the node tree recursively to collect label texts, find nodes, list touchable ones and
 * print a dump. The searches for a tap first flatten the visible tree into a topmost-first list
 * and then scan it, while the other walks go parent first in child order. Boxes are measured in
 * the engine's world space by worldBox, and scriptBox flips them for scripts. Nothing is cached:
 * the returned node pointers are plain pointers into the live tree, so they hold only as long as
 * those nodes do.
 */
#include "SceneText.h"

#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Node.h"
#include "gx/text/Label.h"
#include "gx/ui/Control.h"
#include "gx/ui/TextField.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <typeinfo>

namespace host {

namespace {

// How far from its control a caption may sit and still name it.
constexpr float kCaptionReach = 40;

// A hidden or skipped node cuts off its whole subtree. The limit is tested on entry and a node
// adds at most one string, so out never grows past most; empty labels use up none of it.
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

bool named(const gx::Node* node, const std::string& nameOrClass) {
    return node->getName() == nameOrClass || node->className() == nameOrClass;
}

// Topmost first: later children draw above earlier ones.
void visibleTopmostFirst(gx::Node* node, std::vector<gx::Node*>& out) {
    if (!node || !node->isVisible())
        return;
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        visibleTopmostFirst(*it, out);
    // The node goes in after its children, since they draw over it: a root with children A and B,
    // in that order, gives B, A, root.
    out.push_back(node);
}

// The box's corners in world (design) space.
gx::Rect worldBox(const gx::Node* node) {
    const gx::Size s = node->getContentSize();
    const gx::Point corners[] = {node->convertToWorldSpace(gx::Point(0, 0)),
                                 node->convertToWorldSpace(gx::Point(s.width, 0)),
                                 node->convertToWorldSpace(gx::Point(0, s.height)),
                                 node->convertToWorldSpace(gx::Point(s.width, s.height))};
    // All four corners count because a rotated or flipped node can have its smallest x or y at any
    // of them. The result is the upright box around the node, which for a rotated one is larger
    // than the node itself.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const gx::Point& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return gx::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Unlike the other walks this one goes into hidden nodes as well and marks them. It does not test
// for null, so dumpTree does that for the root.
void dumpInto(gx::Node* node, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node->className();
    if (!node->getName().empty())
        out << " name=" << node->getName();
    if (node->getTag() != gx::Node::kInvalidTag)
        out << " tag=" << node->getTag();
    gx::Point topLeft;
    gx::Size size;
    scriptBox(node, topLeft, size);
    char box[96];
    std::snprintf(box, sizeof box, " at %.0f,%.0f size %.0fx%.0f", topLeft.x, topLeft.y, size.width,
                  size.height);
    out << box;
    if (!node->isVisible())
        out << " hidden";
    if (isTouchable(node))
        out << " touchable";
    if (auto* label = dynamic_cast<gx::Label*>(node))
        out << " \"" << label->getString() << "\"";
    out << "\n";
    for (gx::Node* child : node->getChildren())
        dumpInto(child, depth + 1, out);
}

void touchablesInto(gx::Node* node, std::vector<gx::Node*>& out) {
    if (!node || !node->isVisible())
        return;
    if (isTouchable(node)) {
        gx::Point topLeft;
        gx::Size size;
        scriptBox(node, topLeft, size);
        // A node with a box thinner than one point is left out, but its children are still
        // searched below, as they may have boxes of their own.
        if (size.width >= 1 && size.height >= 1)
            out.push_back(node);
    }
    for (gx::Node* child : node->getChildren())
        touchablesInto(child, out);
}

} // namespace

std::vector<std::string> labelTexts(gx::Node* node, size_t most, const std::vector<const gx::Node*>& skip) {
    std::vector<std::string> out;
    collect(node, out, most, skip);
    return out;
}

gx::Point centreOf(const gx::Node* node) {
    gx::Rect box = worldBox(node);
    return gx::Point(box.getMidX(), box.getMidY());
}

// Without a GL view there is no window size to ask for, so 960 stands in and the script
// conversions still work.
float designHeight() {
    gx::Director* director = gx::Director::getInstance();
    return director->getOpenGLView() ? director->getWinSize().height : 960.0f;
}

// The flip is its own inverse: with a height of 960, script y 100 becomes 860 here, and toScript
// turns 860 back into 100.
gx::Point fromScript(float x, float y) {
    return gx::Point(x, designHeight() - y);
}

gx::Point toScript(const gx::Point& design) {
    return gx::Point(design.x, designHeight() - design.y);
}

// The engine's y grows upwards, so the top edge is the box's largest y. At a height of 960, a box
// from y 100 to 150 gets a script top of 810; its size stays the same.
void scriptBox(const gx::Node* node, gx::Point& topLeft, gx::Size& size) {
    gx::Rect box = worldBox(node);
    topLeft = toScript(gx::Point(box.getMinX(), box.getMaxY()));
    size = box.size;
}

// Relies on the Itanium C++ name mangling of GCC and Clang, where a class directly in gx reads
// like "N2gx5LayerE". The name is that of the object's real class, so a game class derived from a
// gx one does not match.
bool isEngineClass(const gx::Node* node) {
    return std::strncmp(typeid(*node).name(), "N2gx", 4) == 0;
}

// The first kind that fits decides. A node that is both a control and a layer is judged as a
// control, so a disabled one is not touchable even if its layer side takes touches.
bool isTouchable(const gx::Node* node) {
    if (!node->isRunning() || !node->isVisibleInTree())
        return false;
    if (auto* control = dynamic_cast<const gx::Control*>(node))
        return control->isEnabled();
    if (auto* field = dynamic_cast<const gx::TextField*>(node))
        return field->isTouchToAttach();
    if (auto* layer = dynamic_cast<const gx::Layer*>(node))
        return layer->isTouchEnabled();
    return false;
}

std::vector<gx::Node*> touchables(gx::Node* root) {
    std::vector<gx::Node*> out;
    touchablesInto(root, out);
    return out;
}

gx::Node* findByClass(gx::Node* root, const std::string& nameOrClass) {
    if (!root || !root->isVisible())
        return nullptr;
    if (named(root, nameOrClass))
        return root;
    for (gx::Node* child : root->getChildren())
        if (gx::Node* hit = findByClass(child, nameOrClass))
            return hit;
    return nullptr;
}

gx::Node* findToTap(gx::Node* root, const std::string& nameOrClass) {
    std::vector<gx::Node*> all;
    visibleTopmostFirst(root, all);
    gx::Node* first = nullptr;
    for (gx::Node* node : all) {
        if (!named(node, nameOrClass))
            continue;
        // A touchable match lower down wins over an untouchable one above it. The topmost match is
        // kept only as the fallback for when none is touchable.
        if (isTouchable(node))
            return node;
        if (!first)
            first = node;
    }
    return first;
}

// Only the topmost matching label is resolved, in three steps: its nearest control ancestor, then
// the closest touchable control around it, then the label itself. The ancestor is returned even
// when it is disabled, whereas a neighbour must be touchable.
gx::Node* findByText(gx::Node* root, const std::string& text) {
    std::vector<gx::Node*> all;
    visibleTopmostFirst(root, all);
    for (gx::Node* node : all) {
        auto* label = dynamic_cast<gx::Label*>(node);
        if (!label || label->getString() != text)
            continue;
        // The control that owns the caption takes the tap.
        for (gx::Node* up = label->getParent(); up; up = up->getParent())
            if (dynamic_cast<gx::Control*>(up))
                return up;
        // A caption laid beside its button (over it, or just under an icon
        // button): the nearest control whose box, grown a little, holds it.
        const gx::Point centre = centreOf(label);
        gx::Node* best = nullptr;
        float bestDistance = 0;
        for (gx::Node* other : all) {
            if (!dynamic_cast<gx::Control*>(other) || !isTouchable(other))
                continue;
            const gx::Rect box = worldBox(other);
            // The reach is added on each side: a 100x50 box grows to 180x130 around the same
            // centre.
            const gx::Rect near(box.getMinX() - kCaptionReach, box.getMinY() - kCaptionReach,
                                box.size.width + 2 * kCaptionReach, box.size.height + 2 * kCaptionReach);
            if (!near.containsPoint(centre))
                continue;
            // Squared distances order the same as real ones, so no root is needed. The strict
            // comparison below lets the topmost control win a tie.
            const float dx = box.getMidX() - centre.x, dy = box.getMidY() - centre.y;
            const float distance = dx * dx + dy * dy;
            if (!best || distance < bestDistance) {
                best = other;
                bestDistance = distance;
            }
        }
        if (best)
            return best;
        return label;
    }
    return nullptr;
}

std::string dumpTree(gx::Node* root) {
    std::ostringstream out;
    if (root)
        dumpInto(root, 0, out);
    return out.str();
}

} // namespace host
