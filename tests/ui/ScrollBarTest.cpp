// The fading bar beside the engine's plain lists.

#include "ListRows.h"

#include "ui/ControlUtil.h"
#include "ui/ScrollBar.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/texture/PictureSettings.h"

#include <gtest/gtest.h>

namespace {

using gx::Point;
using gx::Size;
using zrtest::BoxWorld;
using zrtest::ListRows;

// A plain list with a bar refreshed from its scroll notification. Vertical:
// `n` rows of 300 x 60 in 300 x 600 at (100, 200); horizontal: `n` cells of
// 200 x 100 in 200 x 100 at (100, 400).
struct BarredList {
    // Placements 1 and 2 build the vertical list, larger values the horizontal one. The table and
    // the scroll callback keep pointers into this object, so it must stay where it was built and
    // not be copied or moved.
    BarredList(BoxWorld& w, int placement, size_t n)
        : rows(n, placement <= 2 ? Size(300, 60) : Size(200, 100)) {
        if (placement <= 2) {
            table = ControlUtil::CreateVerticalTableView(Size(300, 600), Point(100, 200), &rows, &rows);
        } else {
            table = gx::TableView::create(&rows, Size(200, 100));
            table->setDirection(gx::ScrollDirection::Horizontal);
            table->reloadData();
            table->setDelegate(&rows);
            table->setPosition(100, 400);
        }
        w.scene()->addChild(table);
        // Made after the table has its position, because the bar's layer is placed from it, and
        // added beside the table rather than inside it, so it does not scroll with the rows. The
        // result may be null, hence the checks here and in the callback.
        bar = ScrollBar::createScrollbar(table, placement);
        if (bar)
            w.scene()->addChild(bar);
        rows.onScrolled = [this](gx::ScrollView* view) {
            if (bar)
                bar->setBarRefresh(view);
        };
        w.step();
    }
    // Where the bar is along the list.
    float barAt() const {
        // Measured inside the bar's own layer, so 0 is the bottom or left end of the view wherever
        // the list stands on the screen.
        const Point p = bar->GetBar()->getPosition();
        return bar->IsVertical() ? p.y : p.x;
    }
    float barLength() const {
        const Size s = bar->GetBar()->getContentSize();
        return bar->IsVertical() ? s.height : s.width;
    }
    // Does not refresh the bar itself: a change in the bar after a reload has to come through the
    // list's scroll notification.
    void reload(size_t n) {
        rows.count = n;
        table->reloadData();
    }

    ListRows rows;
    gx::TableView* table = nullptr;
    ScrollBar* bar = nullptr;
};

// Lengths are the view's share of the content: 20 rows of 60 make 1200, so the bar is 600 * 600 /
// 1200 = 300; 5 cells of 200 make 1000, so it is 200 * 200 / 1000 = 40. The layer sits 18 inside
// or 1.5 outside the right edge at 400, and 6 above or below the bottom edge at 400.
TEST(ScrollBar, EachPlacementPutsTheBarBesideTheView) {
    struct Case {
        int placement;
        Point layer;
        Point barAnchor;
        Size barSize;
    };
    const std::vector<Case> cases = {
        {1, {382, 200}, {0.5f, 0}, {10, 300}},    // inside the right edge
        {2, {401.5f, 200}, {0.5f, 0}, {10, 300}}, // just outside it
        {3, {100, 406}, {0, 0.5f}, {40, 10}},     // inside the bottom edge
        {4, {100, 394}, {0, 0.5f}, {40, 10}},     // just outside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        BoxWorld w;
        BarredList l(w, c.placement, c.placement <= 2 ? 20 : 5);
        ASSERT_NE(l.bar, nullptr);
        EXPECT_EQ(l.bar->IsVertical(), c.placement <= 2);
        EXPECT_EQ(l.bar->getPosition(), c.layer);
        // Opacity and touch are those of the layer, not of the bar sprite in it. With touch off,
        // the layer leaves drags to the list.
        EXPECT_EQ(l.bar->getOpacity(), 0);
        EXPECT_FALSE(l.bar->isTouchEnabled());
        EXPECT_TRUE(l.bar->isVisible());
        EXPECT_EQ(l.bar->GetBar()->getAnchorPoint(), c.barAnchor);
        EXPECT_EQ(l.bar->GetBar()->getContentSize(), c.barSize);
        if (l.bar->IsVertical()) {
            // With the anchor at half its width of 10, a bar at 5 covers 0 to 10 of the layer.
            EXPECT_EQ(l.bar->GetBar()->getPositionX(), 5);
        }
    }
}

// The bar's run is the view minus the bar: 600 - 300 = 300 vertically and 200 - 40 = 160
// horizontally. The two directions run opposite ways, since a vertical list starts at its lowest
// offset and a horizontal one at 0.
TEST(ScrollBar, TheBarRunsFromEndToEndWithTheOffset) {
    struct Case {
        const char* name;
        int placement;
        size_t n;
        float startOffset, endOffset; // along the list
        float atStart, atEnd;         // the bar
    };
    const std::vector<Case> cases = {
        // Top-down: the top of the content is at offset -600, shown by the
        // bar at the top of the view.
        {"vertical", 1, 20, -600, 0, 300, 0},
        {"horizontal", 3, 5, 0, -800, 0, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        BarredList l(w, c.placement, c.n);
        const bool vertical = c.placement <= 2;
        EXPECT_FLOAT_EQ(l.barAt(), c.atStart);
        for (float t : {0.25f, 0.5f, 1.0f}) {
            // At t = 0.25 the vertical offset is -450 and the bar is at 225; the horizontal offset
            // is -200 and the bar is at 40.
            const float offset = c.startOffset + (c.endOffset - c.startOffset) * t;
            // No frame is run before the check, so the bar has to follow within this call.
            l.table->setContentOffset(vertical ? Point(0, offset) : Point(offset, 0));
            EXPECT_FLOAT_EQ(l.barAt(), c.atStart + (c.atEnd - c.atStart) * t) << t;
        }
    }
}

TEST(ScrollBar, ADragMovesTheBarAndPastTheEndItStaysInTheView) {
    BoxWorld w;
    BarredList l(w, 1, 20);
    // The offset goes from -600 to -450, which puts the bar at 300 * 450 / 600 = 225. The finger
    // stays down until touchUp, so the list cannot glide on before the check.
    zrtest::dragBy(Point(250, 300), Point(0, 150), 5, false); // 150 of 600 down the list
    EXPECT_FLOAT_EQ(l.barAt(), 225);
    zrtest::touchUp(Point(250, 450));
    // Lets the list come to rest, so that leftover movement does not disturb the offset set next.
    w.advance(3);
    // Dragged beyond the top, bouncing: the bar stays at the top.
    l.table->setContentOffset(Point(0, -600));
    zrtest::dragBy(Point(250, 500), Point(0, -100), 5, false);
    // Confirms that the list really went past its end; otherwise the bar check below would prove
    // nothing.
    EXPECT_LT(l.table->getContentOffset().y, -600);
    EXPECT_FLOAT_EQ(l.barAt(), 300);
    zrtest::touchUp(Point(250, 400));
}

// Content exactly as long as the view still counts as fitting. At 2400 the length is 600 * 600 /
// 2400 = 150, and an emptied list hides the bar but leaves that length as it was.
TEST(ScrollBar, ContentThatFitsShowsNoBarUntilItGrows) {
    BoxWorld w;
    BarredList l(w, 1, 4); // 240 in 600
    EXPECT_FALSE(l.bar->isVisible());
    l.reload(10); // exactly 600
    EXPECT_FALSE(l.bar->isVisible());
    l.reload(40); // 2400
    EXPECT_TRUE(l.bar->isVisible());
    EXPECT_FLOAT_EQ(l.barLength(), 150);
    l.reload(0);
    EXPECT_FALSE(l.bar->isVisible());
    EXPECT_FLOAT_EQ(l.barLength(), 150);
}

// A share under 20 is not applied, and the bar keeps the length it had: 20 on a new bar, but 300
// after the shorter list. The run is worked out from the length in use, 600 - 20 = 580 and then
// 600 - 300 = 300, so both ends still meet the view.
TEST(ScrollBar, ABarShorterThanTwentyKeepsItsLengthAndStillEndsInTheView) {
    BoxWorld w;
    BarredList l(w, 1, 500); // 30000: a share of 12 points
    EXPECT_FLOAT_EQ(l.barLength(), 20);
    EXPECT_FLOAT_EQ(l.barAt(), 580); // at the top, the bar's top on the view's
    l.reload(20);                    // 300
    l.table->setContentOffset(Point(0, -600));
    EXPECT_FLOAT_EQ(l.barLength(), 300);
    l.reload(500);
    // The top of 30000 points of content is at 600 - 30000 = -29400. It is set by hand, so the
    // check does not depend on where the reload leaves the list.
    l.table->setContentOffset(Point(0, -29400));
    EXPECT_FLOAT_EQ(l.barLength(), 300);
    EXPECT_FLOAT_EQ(l.barAt(), 300);
    l.table->setContentOffset(Point(0, -14700)); // half way: the middle of its run
    EXPECT_FLOAT_EQ(l.barAt(), 150);
    l.table->setContentOffset(Point(0, 0));
    EXPECT_FLOAT_EQ(l.barAt(), 0);
}

TEST(ScrollBar, ASecondAfterTheLastScrollTheBarShrinksAndTheNextBringsItBack) {
    for (int placement : {1, 3}) {
        SCOPED_TRACE(placement);
        BoxWorld w;
        BarredList l(w, placement, placement == 1 ? 20 : 5);
        gx::Scale9Sprite* bar = l.bar->GetBar();
        // The shrink acts on the bar's thickness, which is x for a vertical bar and y for a
        // horizontal one; the scale along the list has to stay 1.
        auto across = [&] { return placement == 1 ? bar->getScaleX() : bar->getScaleY(); };
        auto along = [&] { return placement == 1 ? bar->getScaleY() : bar->getScaleX(); };
        // Just short of the second, with room for the frame already run by the list's constructor.
        w.advance(0.95f);
        EXPECT_EQ(across(), 1);
        w.advance(0.1f); // shrinking
        EXPECT_GT(across(), 0);
        EXPECT_LT(across(), 1);
        w.advance(0.2f);
        EXPECT_EQ(across(), 0);
        EXPECT_EQ(along(), 1);

        const Point offset = l.table->getContentOffset();
        // Moves each list 50 points inward from its start, to -550 or -50, so the scroll stays
        // within the content.
        l.table->setContentOffset(offset + (placement == 1 ? Point(0, 50) : Point(-50, 0)));
        EXPECT_EQ(across(), 1); // at once
        // A scroll in the middle of the shrink brings it back for good.
        w.advance(1.1f);
        // Makes sure the shrink has begun; without that, the next scroll would not be interrupting
        // anything.
        ASSERT_LT(across(), 1);
        l.table->setContentOffset(offset);
        EXPECT_EQ(across(), 1);
        // An uninterrupted shrink would be over by now. Another 0.8 makes 1.3 seconds since the
        // scroll, enough for the wait and the whole shrink, so the scroll restarted the full
        // second.
        w.advance(0.5f);
        EXPECT_EQ(across(), 1);
        w.advance(0.8f);
        EXPECT_EQ(across(), 0);
    }
}

TEST(ScrollBar, ABarThatMayNotFadeStaysWhole) {
    BoxWorld w;
    BarredList l(w, 2, 20);
    // Switched off after creation but before the first second is over, so the flag has to be read
    // later than when the bar is made. Two seconds is well beyond the time the test above needs
    // for a full shrink.
    l.bar->m_bFade = false;
    w.advance(2);
    EXPECT_EQ(l.bar->GetBar()->getScaleX(), 1);
}

TEST(ScrollBar, NoBarWithoutAViewAPlacementOrItsPicture) {
    BoxWorld w;
    ListRows rows(20, Size(300, 60));
    gx::TableView* table = ControlUtil::CreateVerticalTableView(Size(300, 600), Point(), &rows, &rows);
    EXPECT_EQ(ScrollBar::createScrollbar(nullptr, 1), nullptr);
    // The values on either side of the valid range 1 to 4, and a negative one. Placeholders are
    // still on here, so a missing picture cannot be the reason for the null.
    for (int placement : {0, 5, -1})
        EXPECT_EQ(ScrollBar::createScrollbar(table, placement), nullptr) << placement;
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    // Starts capturing before the call, as the picture's name is logged while the bar is being
    // made.
    zrtest::CapturedLog lines;
    EXPECT_EQ(ScrollBar::createScrollbar(table, 1), nullptr);
    EXPECT_TRUE(lines.contains("p_battle/common/bar_v.png"));
}

} // namespace
