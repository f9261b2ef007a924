#pragma once
// Helpers of the list-row tests: what a sprite shows, whether a node is seen,
// a row handler that reads the row (or slot record) through the sender's
// user data as the lists do, and a cell placed in the running scene so that
// its buttons take taps.

#include "BoxWorld.h"
#include "TouchInput.h"

#include "gx/core/RefVector.h"
#include "gx/scene/Node.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <string>
#include <vector>

namespace zrtest {

// The file a sprite shows ("" without a texture or while hidden);
// placeholders carry a mark after the name.
inline std::string PictureOf(const gx::Sprite* sprite) {
    if (!sprite || !sprite->isVisible() || !sprite->getTexture())
        return "";
    std::string name = sprite->getTexture()->getName();
    const std::string mark = "(placeholder)";
    if (name.size() > mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0)
        name.resize(name.size() - mark.size());
    return name;
}

inline bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Visible together with every ancestor up to (not including) `top`.
inline bool Seen(const gx::Node* node, const gx::Node* top) {
    if (!node)
        return false;
    for (const gx::Node* n = node; n && n != top; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

// Holds the records a test shows, as the list's array does (records are
// autoreleased when made and gone after the next frame otherwise).
struct Records {
    gx::RefVector<gx::Ref> all;
    template <class T> T* operator()(T* record) {
        all.pushBack(record);
        return record;
    }
};

// A list's handler: reads the int the sender's user data points at.
struct RowHandler : gx::Ref {
    std::vector<int> rows;
    std::vector<const void*> records;
    void Tapped(gx::Ref* sender, unsigned) {
        auto* node = dynamic_cast<gx::Node*>(sender);
        records.push_back(node ? node->getUserData() : nullptr);
        rows.push_back(node && node->getUserData() ? *static_cast<int*>(node->getUserData()) : -1);
    }
    // Autoreleased and held by `keep` (controls do not retain their targets).
    template <class Keep> static RowHandler* Make(Keep& keep) {
        auto* handler = new RowHandler();
        handler->autorelease();
        return keep(handler);
    }
    static void Bind(gx::ControlButton* button, RowHandler* handler) {
        if (button)
            button->addHandler(handler, GX_CONTROL(RowHandler::Tapped), gx::ControlEvent::TouchUpInside);
    }
};

// The cell (made with new, as the lists make them) handed to the pool and
// put in the running scene at the lower left.
template <class Cell> Cell* Placed(BoxWorld& w, Cell* cell) {
    cell->autorelease();
    w.scene()->addChild(cell);
    w.step();
    return cell;
}

} // namespace zrtest
