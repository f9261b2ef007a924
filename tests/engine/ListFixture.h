#pragma once
// A list screen for the scroll and table view tests: 100 rows of 300 x 60 in
// a 300 x 600 table view whose lower-left corner is at (100, 200), touch
// priority 1, over a floor layer (priority 2) that claims every touch it is
// offered. Rows can carry a 100 x 40 button (priority -2) centred at (80, 30)
// in the cell. At the top of the list, row i spans world y 740 - 60 i to
// 800 - 60 i.

#include "PictureFiles.h"
#include "TouchInput.h"
#include "World.h"

#include "gx/input/Touch.h"
#include "gx/platform/FileUtils.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TableView.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <string>
#include <vector>

namespace zrtest {

// A row; the button (when rows carry one) has the row's index as its tag.
struct RowCell : gx::TableViewCell {
    gx::ControlButton* button = nullptr;
};

struct Rows : gx::Ref, gx::TableViewDataSource, gx::TableViewDelegate {
    size_t cellCount(gx::TableView*) override { return count; }
    gx::Size cellSize(gx::TableView*) override { return size; }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override {
        auto* cell = static_cast<RowCell*>(table->dequeueCell());
        if (cell) {
            ++reused;
        } else {
            cell = new RowCell();
            cell->autorelease();
            ++made;
            if (withButtons) {
                cell->button = gx::ControlButton::create(gx::Scale9Sprite::create("box30.png"));
                cell->button->setPreferredSize(gx::Size(100, 40));
                cell->button->setPosition(80, 30);
                cell->button->setTouchPriority(-2);
                cell->button->addHandler(this, GX_CONTROL(Rows::onButton), gx::ControlEvent::All);
                cell->addChild(cell->button);
            }
        }
        if (cell->button)
            cell->button->setTag(static_cast<int>(idx));
        return cell;
    }
    void cellTouched(gx::TableView*, gx::TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void cellHighlighted(gx::TableView*, gx::TableViewCell* cell) override {
        highlights.push_back("+" + std::to_string(cell->getIdx()));
    }
    void cellUnhighlighted(gx::TableView*, gx::TableViewCell* cell) override {
        highlights.push_back("-" + std::to_string(cell->getIdx()));
    }
    void cellWillRecycle(gx::TableView*, gx::TableViewCell* cell) override {
        recycled.push_back(cell->getIdx());
    }
    void scrollViewScrolled(gx::ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void onButton(gx::Ref* sender, unsigned event) {
        buttonEvents.push_back(std::to_string(static_cast<gx::Node*>(sender)->getTag()) + ":" +
                               std::to_string(event));
    }

    size_t count = 100;
    gx::Size size{300, 60};
    bool withButtons = false;
    int made = 0;
    int reused = 0;
    std::vector<size_t> touched;
    std::vector<size_t> recycled;
    std::vector<gx::Point> offsets;
    std::vector<std::string> buttonEvents;
    std::vector<std::string> highlights; // "+idx" highlighted, "-idx" unhighlighted
};

// Claims every touch it is offered.
struct Floor : gx::Layer {
    static Floor* make() {
        auto* f = new Floor();
        f->init();
        f->setTouchEnabled(true);
        f->setTouchPriority(2);
        f->autorelease();
        return f;
    }
    bool onTouchBegan(gx::Touch*) override {
        ++claims;
        return true;
    }
    int claims = 0;
};

struct ListWorld : World {
    // `makeTable` (when given) makes the table view, unloaded, in the fresh world.
    explicit ListWorld(bool buttons = false, gx::TableView* (*makeTable)() = nullptr) {
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        writeSolidPng(writableDir(), "box30.png", 30, 30);
        gx::Director::getInstance()->setRenderer(&renderer);
        rows.withButtons = buttons;
        scene = runScene();
        floor = Floor::make();
        scene->addChild(floor, -1);
        if (makeTable) {
            table = makeTable();
            table->setDataSource(&rows);
            table->reloadData();
        } else {
            table = gx::TableView::create(&rows, gx::Size(300, 600));
        }
        table->setDelegate(&rows);
        table->setPosition(100, 200);
        table->setTouchPriority(1);
        scene->addChild(table);
        rows.offsets.clear();
    }
    ~ListWorld() { gx::Director::getInstance()->reset(); }

    // World y of the bottom of row idx when it is shown.
    float rowBottom(size_t idx) const {
        return table->getContainer()->convertToWorldSpace(table->offsetFromIndex(idx)).y;
    }
    // Rows shown, by index.
    std::vector<size_t> shown() const {
        std::vector<size_t> out;
        for (gx::TableViewCell* c : table->getCellsInUse())
            out.push_back(c->getIdx());
        return out;
    }
    float offsetY() const { return table->getContentOffset().y; }
    float top() const { return table->minContainerOffset().y; }

    Rows rows;
    gx::NullRenderer renderer;
    gx::Scene* scene = nullptr;
    Floor* floor = nullptr;
    gx::TableView* table = nullptr;
};

// A drag from `from` by `by`, in `steps` equal moves one frame apart, then
// (when asked) up where it ended.
inline void drag(const gx::Point& from, const gx::Point& by, int steps, bool lift = true) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i)
        touchMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    if (lift)
        touchUp(from + by);
}

} // namespace zrtest
