#include "ListFixture.h"

#include <gtest/gtest.h>

namespace {

using gx::Point;
using zrtest::ListWorld;

std::vector<size_t> range(size_t first, size_t last) {
    std::vector<size_t> out;
    for (size_t i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// Every shown row is where its index says and the rows shown are exactly
// those that meet the view.
void expectRowsMatchTheOffset(const ListWorld& world) {
    const gx::TableView* t = world.table;
    size_t first = gx::TableView::kInvalidIndex, last = 0;
    for (size_t i = 0; i < world.rows.count; ++i) {
        float bottom = world.rowBottom(i);
        if (bottom + world.rows.size.height > 200 && bottom < 800) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_NE(first, gx::TableView::kInvalidIndex);
    EXPECT_EQ(world.shown(), range(first, last));
    for (gx::TableViewCell* c : t->getCellsInUse()) {
        EXPECT_EQ(c->getParent(), t->getContainer());
        EXPECT_EQ(c->getPosition(), t->offsetFromIndex(c->getIdx()));
    }
}

TEST(TableView, ShowsOnlyTheVisibleRowsTopDown) {
    ListWorld world;
    EXPECT_EQ(world.shown(), range(0, 9));
    EXPECT_EQ(world.rows.made, 10);
    EXPECT_EQ(world.table->getContainerSize(), gx::Size(300, 6000));
    EXPECT_EQ(world.offsetY(), world.top());
    for (size_t i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(world.rowBottom(i), 740 - 60.0f * static_cast<float>(i)) << i;
    expectRowsMatchTheOffset(world);
}

TEST(TableView, ReusesCellsWhileScrollingThroughTheWholeList) {
    ListWorld world;
    // Finger steps of 20 points, upwards: the content follows to the end.
    zrtest::touchDown(Point(250, 210));
    for (int i = 1; i <= 29; ++i) {
        zrtest::touchMove(Point(250, 210 + 20.0f * static_cast<float>(i)));
        expectRowsMatchTheOffset(world);
    }
    zrtest::touchUp(Point(250, 790));
    world.advance(3);
    expectRowsMatchTheOffset(world);
    const float dragged = world.offsetY() - world.top();
    EXPECT_GT(dragged, 580 - 1);
    // Then at once to the far end and back in jumps of a third of a row.
    for (float y = world.offsetY(); y <= 0; y += 20) {
        world.table->setContentOffset(Point(0, y));
        expectRowsMatchTheOffset(world);
    }
    world.table->setContentOffset(Point(0, 0));
    EXPECT_EQ(world.shown(), range(90, 99));
    // Never more than eleven rows meet the view, so no more cells were made.
    EXPECT_LE(world.rows.made, 11);
    EXPECT_GT(world.rows.reused, 80);
    EXPECT_EQ(world.rows.recycled.size() + world.table->getCellsInUse().size(),
              static_cast<size_t>(world.rows.made + world.rows.reused));
}

TEST(TableView, CellAtIndexAndIndexFromOffsetAgree) {
    ListWorld world;
    world.table->setContentOffset(Point(0, world.top() + 1230)); // rows 20 and a half on
    for (gx::TableViewCell* c : world.table->getCellsInUse()) {
        SCOPED_TRACE(c->getIdx());
        EXPECT_EQ(world.table->cellAtIndex(c->getIdx()), c);
        for (Point inCell : {Point(1, 1), Point(150, 30), Point(299, 59)})
            EXPECT_EQ(world.table->indexFromOffset(c->getPosition() + inCell), c->getIdx());
    }
    struct Case {
        Point content;
        size_t idx;
    };
    const size_t none = gx::TableView::kInvalidIndex;
    const std::vector<Case> cases = {
        {{10, 6000}, 0}, {{10, 5941}, 0},    {{10, 5940}, 1}, // a shared edge belongs to the later row
        {{10, 30}, 99},  {{10, 6001}, none}, {{10, 0}, none}, {{10, -5}, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.table->indexFromOffset(c.content), c.idx) << c.content;
    EXPECT_EQ(world.table->cellAtIndex(0), nullptr); // scrolled out
    EXPECT_EQ(world.table->cellAtIndex(none), nullptr);
}

TEST(TableView, FillOrderAndDirectionPlaceRowZeroAtTheStart) {
    struct Case {
        const char* name;
        gx::ScrollDirection direction;
        gx::VerticalFillOrder order;
        gx::Rect row0; // world
        Point inRow0;  // content point
    };
    const std::vector<Case> cases = {
        {"top-down",
         gx::ScrollDirection::Vertical,
         gx::VerticalFillOrder::TopDown,
         {100, 740, 300, 60},
         {5, 5990}},
        {"bottom-up",
         gx::ScrollDirection::Vertical,
         gx::VerticalFillOrder::BottomUp,
         {100, 200, 300, 60},
         {5, 10}},
        {"horizontal",
         gx::ScrollDirection::Horizontal,
         gx::VerticalFillOrder::TopDown,
         {100, 200, 100, 600},
         {10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWorld world;
        if (c.direction == gx::ScrollDirection::Horizontal)
            world.rows.size = gx::Size(100, 600);
        world.table->setDirection(c.direction);
        world.table->setVerticalFillOrder(c.order);
        world.table->reloadData();
        gx::TableViewCell* row0 = world.table->cellAtIndex(0);
        ASSERT_NE(row0, nullptr);
        gx::Point bl = row0->convertToWorldSpace(Point());
        EXPECT_EQ(gx::Rect(bl, c.row0.size), c.row0);
        EXPECT_EQ(world.table->indexFromOffset(c.inRow0), 0u);
        EXPECT_EQ(world.shown().size(), c.direction == gx::ScrollDirection::Horizontal ? 3u : 10u);
    }
}

TEST(TableView, ReloadKeepsTheDistanceFromTheTop) {
    ListWorld world;
    world.table->setContentOffset(Point(0, world.top() + 1200)); // row 20 at the top
    ASSERT_EQ(world.shown().front(), 20u);
    world.rows.count = 40;
    world.table->reloadData();
    EXPECT_EQ(world.table->getContainerSize().height, 2400);
    EXPECT_EQ(world.shown(), range(20, 29));
    EXPECT_FLOAT_EQ(world.rowBottom(20), 740);

    world.rows.count = 25; // too short to stay there: the end comes up
    world.table->reloadData();
    EXPECT_EQ(world.offsetY(), 0);
    EXPECT_EQ(world.shown(), range(15, 24));

    world.rows.count = 4; // shorter than the view: against its top
    world.table->reloadData();
    EXPECT_EQ(world.shown(), range(0, 3));
    EXPECT_FLOAT_EQ(world.rowBottom(0), 740);
    EXPECT_EQ(world.table->minContainerOffset(), world.table->maxContainerOffset());
}

TEST(TableView, InsertAndRemoveMoveTheRowsBelow) {
    ListWorld world;
    gx::TableViewCell* third = world.table->cellAtIndex(3);
    world.rows.count = 99;
    world.table->removeCellAtIndex(2);
    EXPECT_EQ(world.table->cellAtIndex(2), third);
    EXPECT_EQ(world.shown(), range(0, 9));
    expectRowsMatchTheOffset(world);

    gx::TableViewCell* first = world.table->cellAtIndex(0);
    world.rows.count = 100;
    world.table->insertCellAtIndex(0);
    EXPECT_EQ(world.table->cellAtIndex(1), first);
    EXPECT_NE(world.table->cellAtIndex(0), nullptr);
    EXPECT_EQ(world.shown(), range(0, 9));
    expectRowsMatchTheOffset(world);

    const int asked = world.rows.made + world.rows.reused;
    world.table->updateCellAtIndex(4);
    EXPECT_EQ(world.rows.made + world.rows.reused, asked + 1);
    ASSERT_NE(world.table->cellAtIndex(4), nullptr);
    EXPECT_EQ(world.rows.recycled.back(), 4u);
    expectRowsMatchTheOffset(world);
}

struct Press {
    const char* name;
    float moveBy; // upwards; 0: no move
    bool tap;
};

TEST(TableView, FivePointsOrLessIsATapMoreIsADrag) {
    const std::vector<Press> cases = {
        {"still", 0, true},
        {"five points", 5, true},
        {"six points", 6, false},
        {"thirty points", 30, false},
    };
    for (const Press& p : cases) {
        SCOPED_TRACE(p.name);
        ListWorld world;
        const float before = world.offsetY();
        zrtest::touchDown(Point(250, 465)); // row 5, 440..500
        EXPECT_TRUE(world.table->isDragging());
        if (p.moveBy > 0)
            zrtest::touchMove(Point(250, 465 + p.moveBy));
        EXPECT_EQ(world.table->isTouchMoved(), !p.tap);
        EXPECT_FLOAT_EQ(world.offsetY(), before + (p.tap ? 0 : p.moveBy));
        zrtest::touchUp(Point(250, 465 + p.moveBy));
        EXPECT_FALSE(world.table->isDragging());
        EXPECT_FALSE(world.table->isTouchMoved());
        EXPECT_EQ(world.rows.touched, p.tap ? std::vector<size_t>{5} : std::vector<size_t>{});
        EXPECT_EQ(world.floor->claims, 1); // the list does not swallow
    }
}

TEST(TableView, ATapOnAVisibleCellButtonFiresItAndTheListStaysPut) {
    ListWorld world(true);
    const float before = world.offsetY();
    zrtest::tap(Point(180, 770 - 60 * 3)); // the button of row 3
    EXPECT_EQ(world.rows.buttonEvents, (std::vector<std::string>{"3:1", "3:32", "3:512"}));
    EXPECT_EQ(world.offsetY(), before);
    EXPECT_EQ(world.floor->claims, 0);                     // swallowed by the button
    EXPECT_EQ(world.rows.touched, std::vector<size_t>{3}); // the list saw the tap through the button
}

TEST(TableView, ACellButtonOutsideTheClipTakesNoTap) {
    ListWorld world(true);
    world.table->setContentOffset(Point(0, world.top() + 30)); // row 10 half shown at the bottom
    ASSERT_EQ(world.shown(), range(0, 10));
    ASSERT_FLOAT_EQ(world.rowBottom(10), 170);
    // Its button spans y 180..220; the view starts at 200.
    zrtest::tap(Point(180, 190));
    EXPECT_EQ(world.rows.buttonEvents, std::vector<std::string>{});
    EXPECT_EQ(world.floor->claims, 1);
    zrtest::tap(Point(180, 210));
    EXPECT_EQ(world.rows.buttonEvents, (std::vector<std::string>{"10:1", "10:32", "10:512"}));
    // Row 0's button (y 770..810 at first, now 800..840) lies above the view.
    zrtest::tap(Point(180, 805));
    EXPECT_EQ(world.rows.buttonEvents.size(), 3u);

    world.table->setClippingToBounds(false);
    zrtest::tap(Point(180, 190));
    EXPECT_EQ(world.rows.buttonEvents.back(), "10:512");
}

struct DragStart {
    const char* name;
    Point from;
    std::vector<std::string> buttonEvents;
};

TEST(TableView, ADragScrollsTheListWhereverItStarts) {
    const std::vector<DragStart> cases = {
        // The button moves with the content: the finger stays on it, but it
        // went too far for a tap.
        {"on a cell button", {180, 770 - 60 * 3}, {"3:1", "3:2", "3:2", "3:2", "3:2", "3:2", "3:32"}},
        {"between buttons", {350, 770 - 60 * 3}, {}},
    };
    for (const DragStart& d : cases) {
        SCOPED_TRACE(d.name);
        ListWorld world(true);
        const float before = world.offsetY();
        zrtest::drag(d.from, Point(0, 100), 5, false);
        EXPECT_FLOAT_EQ(world.offsetY(), before + 100);
        EXPECT_TRUE(world.table->isTouchMoved());
        zrtest::touchUp(d.from + Point(0, 100));
        EXPECT_EQ(world.rows.buttonEvents, d.buttonEvents);
        EXPECT_EQ(world.rows.touched, std::vector<size_t>{});
        EXPECT_TRUE(world.table->isDecelerating());
    }
}

TEST(TableView, ADragGoesOnWhenThePressedButtonsRowIsRecycled) {
    ListWorld world(true);
    const float before = world.offsetY();
    zrtest::drag(Point(180, 770), Point(0, 150), 10, false); // from row 0's button
    EXPECT_EQ(world.table->cellAtIndex(0), nullptr);         // its row went out
    EXPECT_FLOAT_EQ(world.offsetY(), before + 150);
    zrtest::touchMove(Point(180, 770 + 170)); // the rest of the touch reaches the list
    EXPECT_FLOAT_EQ(world.offsetY(), before + 170);
    zrtest::touchUp(Point(180, 770 + 170));
    EXPECT_FALSE(world.table->isDragging());
    EXPECT_EQ(world.table->getTouchCount(), 0u);
    // Down and drags while it was there (out of the view at the end), then
    // nothing: no release of any kind, as it left mid-touch.
    EXPECT_EQ(world.rows.buttonEvents, (std::vector<std::string>{"0:1", "0:2", "0:2", "0:16"}));
    EXPECT_EQ(world.floor->claims, 0);
    world.advance(3);
    // Touches work as before.
    world.rows.buttonEvents.clear();
    world.table->setContentOffset(Point(0, world.top()));
    zrtest::tap(Point(180, 770));
    EXPECT_EQ(world.rows.buttonEvents, (std::vector<std::string>{"0:1", "0:32", "0:512"}));
}

TEST(TableView, AHiddenListOrOneWithTouchOffTakesNoTouch) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "touch off");
        ListWorld world(true);
        if (hide)
            world.table->setVisible(false);
        else
            world.table->setTouchEnabled(false);
        zrtest::drag(Point(350, 500), Point(0, 100), 5);
        EXPECT_EQ(world.offsetY(), world.top());
        EXPECT_EQ(world.floor->claims, 1);
        zrtest::tap(Point(180, 770));
        // Buttons of a hidden list take nothing; with the list's touch off
        // they still work, only the list does not follow.
        EXPECT_EQ(world.rows.buttonEvents.empty(), hide);
    }
}

// Ends every touch without the table view's own tap report.
struct OwnTaps : gx::TableView {
    static gx::TableView* make() {
        auto* t = new OwnTaps();
        t->initWithViewSize(gx::Size(300, 600));
        t->autorelease();
        return t;
    }
    void onTouchEnded(gx::Touch* touch) override { endTouchWithoutTap(touch); }
};

TEST(TableView, ASubclassCanEndTouchesWithoutTheTapReport) {
    ListWorld world(false, &OwnTaps::make);
    const float before = world.offsetY();
    zrtest::tap(Point(250, 465)); // row 5
    EXPECT_EQ(world.rows.touched, std::vector<size_t>{});
    EXPECT_EQ(world.rows.highlights, (std::vector<std::string>{"+5", "-5"}));
    EXPECT_FALSE(world.table->isDragging());
    EXPECT_EQ(world.table->getTouchCount(), 0u);

    zrtest::drag(Point(250, 465), Point(0, 100), 5, false);
    EXPECT_FLOAT_EQ(world.offsetY(), before + 100);
    zrtest::touchUp(Point(250, 565));
    EXPECT_TRUE(world.table->isDecelerating()); // ended as the scroll view ends a drag
    EXPECT_EQ(world.rows.touched, std::vector<size_t>{});
    EXPECT_EQ(world.rows.highlights, (std::vector<std::string>{"+5", "-5", "+5", "-5"}));
}

} // namespace
