#pragma once
// A small list for the table-view and scroll-bar tests: `count` cells of one
// size, each cell tagged with its index; records taps and scroll
// notifications and, like the town carousel, wraps a rolling GdTableView
// while the finger drags it.

#include "BoxWorld.h"
#include "TouchInput.h"

#include "ui/GdTableView.h"

#include "gx/ui/TableView.h"
#include "gx/ui/TableViewCell.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <functional>
#include <vector>

namespace zrtest {

struct ListRows : gx::Ref, gx::TableViewDataSource, gx::TableViewDelegate {
    ListRows(size_t n, const gx::Size& cell) : count(n), size(cell) {}

    size_t cellCount(gx::TableView*) override { return count; }
    gx::Size cellSize(gx::TableView*) override { return size; }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override {
        gx::TableViewCell* cell = table->dequeueCell();
        if (!cell)
            cell = gx::TableViewCell::create();
        cell->setTag(static_cast<int>(idx));
        return cell;
    }
    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
        if (auto* gd = dynamic_cast<GdTableView*>(table))
            tapPoints.push_back(gd->m_ptLastTap);
    }
    void scrollViewScrolled(gx::ScrollView* view) override {
        ++scrolls;
        if (auto* gd = dynamic_cast<GdTableView*>(view); gd && gd->isDragging())
            gd->CheckRolling();
        if (onScrolled)
            onScrolled(view);
    }

    size_t count;
    gx::Size size;
    std::vector<size_t> touched;
    std::vector<gx::Point> tapPoints;
    int scrolls = 0;
    std::function<void(gx::ScrollView*)> onScrolled;
};

// Indices of the cells shown, in order.
inline std::vector<size_t> shownCells(const gx::TableView* table) {
    std::vector<size_t> out;
    for (gx::TableViewCell* c : table->getCellsInUse())
        out.push_back(c->getIdx());
    return out;
}

// Down at `from`, then moves of `by` split into `steps`, one frame apart;
// up where it ended when asked.
inline void dragBy(const gx::Point& from, const gx::Point& by, int steps, bool lift = true) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i)
        touchMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    if (lift)
        touchUp(from + by);
}

} // namespace zrtest
