/*
 * Drives a table view with simulated touches and frames and checks its offset, its hooks and the
 * commands it draws. The view covers x 100 to 400 and y 200 to 800, and its content is 6000 high.
 * The vertical offset therefore runs from 600 - 6000 = -5400 at the top to 0 at the end, and
 * scrolling down raises it. Touches change the offset directly, while flings, bounces and animated
 * moves need the world to advance. A drag given false as its last argument leaves the finger down,
 * so the test lifts it itself.
 */
#include "ListFixture.h"

#include "gx/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

using gx::Point;
using zrtest::ListWorld;

// A table view that writes down its pause and resume hooks.
struct HookedTable : gx::TableView {
    // Handed to ListWorld as its maker, so the world builds its list around this type instead of a
    // plain table. The object is autoreleased, so whoever keeps it must retain it.
    static gx::TableView* make() {
        auto* t = new HookedTable();
        t->initWithViewSize(gx::Size(300, 600));
        t->autorelease();
        return t;
    }
    void onScrollStarted() override { hooks.push_back("started"); }
    void onScrollStopped() override { hooks.push_back("stopped"); }
    std::vector<std::string> hooks;
};

TEST(ScrollView, AnAnimatedOffsetEndsWhereAskedAtTheTimeAsked) {
    ListWorld world;
    const Point from = world.table->getContentOffset();
    const Point to(0, world.top() + 900);
    world.table->setContentOffsetInDuration(to, 0.5f);
    EXPECT_TRUE(world.table->isAnimating());
    world.advance(0.25f);
    // Half the time gives half the distance, so the motion is linear.
    EXPECT_NEAR(world.offsetY(), (from.y + to.y) / 2, 0.5);
    // Stops one frame short of half a second, to show that the animation doesn't arrive early.
    world.advance(0.25f - zrtest::World::kFrame);
    EXPECT_LT(world.offsetY(), to.y);
    EXPECT_TRUE(world.table->isAnimating());
    world.step();
    EXPECT_EQ(world.table->getContentOffset(), to);
    EXPECT_FALSE(world.table->isAnimating());
    // The delegate heard every step, in order, ending on the target.
    ASSERT_EQ(world.rows.offsets.size(), 30u);
    // Half a second at 60 frames a second gives the 30 offsets, one for each frame. Each must be
    // strictly greater than the one before, so a repeated or backward step fails.
    for (size_t i = 1; i < world.rows.offsets.size(); ++i)
        EXPECT_GT(world.rows.offsets[i].y, world.rows.offsets[i - 1].y);
    EXPECT_EQ(world.rows.offsets.back(), to);
    // Ten rows fill the 600 points of the view, so a row is 60 high and 900 / 60 = 15 rows have
    // gone past the top.
    EXPECT_EQ(world.shown().front(), 15u);
    world.advance(0.5f);
    // A finished animation must not go on moving the offset.
    EXPECT_EQ(world.table->getContentOffset(), to);
}

TEST(ScrollView, AnimatedSetOffsetTakesTheBounceDurationAndATouchStopsIt) {
    ListWorld world;
    const Point to(0, world.top() + 300);
    world.table->setContentOffset(to, true);
    world.advance(gx::ScrollView::kBounceDuration);
    EXPECT_EQ(world.table->getContentOffset(), to);

    world.table->setContentOffsetInDuration(Point(0, world.top()), 1.0f);
    world.advance(0.5f);
    // The finger lands halfway through the one-second move, and the view must stop where it is.
    // The half second that follows would have completed the move.
    zrtest::touchDown(Point(350, 500));
    const float held = world.offsetY();
    EXPECT_FALSE(world.table->isAnimating());
    world.advance(0.5f);
    EXPECT_EQ(world.offsetY(), held);
    zrtest::touchUp(Point(350, 500));
}

TEST(ScrollView, AFlingDeceleratesAndStops) {
    ListWorld world(false, &HookedTable::make);
    auto* table = static_cast<HookedTable*>(world.table);
    const float start = world.offsetY();
    zrtest::drag(Point(350, 300), Point(0, 150), 5, false); // 30 points a frame
    const float released = world.offsetY();
    // While the finger is down the content follows it point for point, so 5 moves of 30 give 150.
    EXPECT_FLOAT_EQ(released, start + 150);
    zrtest::touchUp(Point(350, 450));
    EXPECT_TRUE(table->isDecelerating());
    EXPECT_TRUE(table->isScrolling());
    EXPECT_TRUE(world.advanceUntil([&] { return !table->isScrolling(); }, 5));
    const float stopped = world.offsetY();
    // The fling has to add more than the drag's own 150 points, so a slight drift after the
    // release isn't enough.
    EXPECT_GT(stopped, released + 150); // it carried on in the same direction
    world.advance(1);
    EXPECT_EQ(world.offsetY(), stopped);
    // Drag and fling count as one scroll: a single start and a single stop, with nothing reported
    // at the moment the finger lifts.
    EXPECT_EQ(table->hooks, (std::vector<std::string>{"started", "stopped"}));
}

TEST(ScrollView, AFingerThatRestsBeforeLiftingFlingsNothing) {
    ListWorld world;
    zrtest::drag(Point(350, 300), Point(0, 150), 5, false);
    // Half a second without movement has to wipe out the speed of the drag, or the release would
    // start a fling.
    world.advance(0.5f);
    zrtest::touchUp(Point(350, 450));
    EXPECT_FALSE(world.table->isDecelerating());
    EXPECT_FLOAT_EQ(world.offsetY(), world.top() + 150);
}

// One drag past an edge. A negative movement pulls beyond the top, a positive one beyond the end.
struct Edge {
    const char* name;
    bool bounce;
    bool atEnd; // drag past the bottom end instead of the top
    Point by;   // finger movement
};

TEST(ScrollView, PastTheEndsItBouncesBackOrStopsAtTheEdge) {
    const std::vector<Edge> cases = {
        {"bounce at the top", true, false, {0, -120}},
        {"bounce at the end", true, true, {0, 120}},
        {"no bounce at the top", false, false, {0, -120}},
        {"no bounce at the end", false, true, {0, 120}},
    };
    for (const Edge& e : cases) {
        SCOPED_TRACE(e.name);
        ListWorld world;
        world.table->setBounceable(e.bounce);
        if (e.atEnd)
            world.table->setContentOffset(Point(0, 0));
        // The table opens at its top, so this is -5400 unless the case has just moved it to 0.
        const float edge = world.offsetY();
        zrtest::drag(Point(350, 500), e.by, 6, false);
        // With bounce the view follows the finger the full 120 points past the edge. Without
        // bounce it doesn't move at all.
        const float past = e.bounce ? e.by.y : 0;
        EXPECT_FLOAT_EQ(world.offsetY(), edge + past);
        zrtest::touchUp(Point(350, 500) + e.by);
        EXPECT_TRUE(world.advanceUntil([&] { return !world.table->isScrolling(); }, 3));
        EXPECT_FLOAT_EQ(world.offsetY(), edge);
        // Clamping leaves an offset alone only if it is already within range, so this confirms
        // that the view came to rest inside its limits.
        EXPECT_EQ(world.table->getContentOffset(), world.table->clampOffset(world.table->getContentOffset()));
    }
}

TEST(ScrollView, AFlingIntoTheEndWithoutBounceStopsThere) {
    ListWorld world;
    world.table->setBounceable(false);
    // The drag of 150 ends at -50, so the 50 points a frame it had at release would carry the view
    // past 0.
    world.table->setContentOffset(Point(0, -200));
    zrtest::drag(Point(350, 300), Point(0, 150), 3); // 50 points a frame towards the end
    float highest = world.offsetY();
    // The limit of 600 frames ends the loop if the view never stops, and the check after it then
    // fails. The highest offset is taken on every frame, because an overshoot that was corrected
    // later would not show in the final one.
    for (int frame = 0; frame < 600 && world.table->isScrolling(); ++frame) {
        world.step();
        highest = std::max(highest, world.offsetY());
    }
    EXPECT_FALSE(world.table->isScrolling());
    EXPECT_EQ(highest, 0);
    EXPECT_EQ(world.offsetY(), 0);
}

TEST(ScrollView, ADirectionKeepsTheOtherAxisStill) {
    ListWorld world;
    // The finger moves 80 across and 40 up, but only the 40 may reach the offset.
    zrtest::drag(Point(350, 500), Point(80, 40), 4, false);
    EXPECT_EQ(world.table->getContentOffset().x, 0);
    EXPECT_FLOAT_EQ(world.offsetY(), world.top() + 40);
    zrtest::touchUp(Point(430, 540));
}

TEST(ScrollView, TwoFingersDoNotScroll) {
    ListWorld world;
    zrtest::touchDown(Point(350, 300), 0);
    zrtest::touchDown(Point(350, 600), 1);
    EXPECT_EQ(world.table->getTouchCount(), 2u);
    // The second finger ends the drag the first could have begun, so moving one of them leaves the
    // offset alone. Lifting both must not count as a tap on a row either.
    EXPECT_FALSE(world.table->isDragging());
    zrtest::touchMove(Point(350, 400), 0);
    EXPECT_EQ(world.offsetY(), world.top());
    zrtest::touchUp(Point(350, 400), 0);
    zrtest::touchUp(Point(350, 600), 1);
    EXPECT_EQ(world.table->getTouchCount(), 0u);
    EXPECT_EQ(world.rows.touched, std::vector<size_t>{});
}

TEST(ScrollView, ATouchOutsideTheViewIsNotClaimed) {
    ListWorld world;
    // x = 50 lies left of the view's edge at 100, so the touch falls through to the floor, which
    // claims it once.
    zrtest::drag(Point(50, 500), Point(0, 100), 4);
    EXPECT_EQ(world.offsetY(), world.top());
    EXPECT_EQ(world.floor->claims, 1);
}

TEST(ScrollView, TheLastTouchPointIsInTheViewsSpace) {
    ListWorld world;
    zrtest::touchDown(Point(350, 300));
    // The view's corner is at (100, 200), so (350, 300) becomes (250, 100).
    EXPECT_EQ(world.table->getTouchPoint(), Point(250, 100));
    zrtest::touchMove(Point(352, 303)); // within the tap distance: not yet a move
    EXPECT_EQ(world.table->getTouchPoint(), Point(250, 100));
    zrtest::touchMove(Point(355, 340));
    EXPECT_EQ(world.table->getTouchPoint(), Point(255, 140));
    zrtest::touchUp(Point(355, 340));
}

TEST(ScrollView, ChildrenAreDrawnInsideAClip) {
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip ? "clipping" : "not clipping");
        ListWorld world(true);
        world.table->setClippingToBounds(clip);
        world.step();
        const gx::DrawList& list = world.renderer.getDrawList();
        ASSERT_FALSE(list.empty());
        // With clipping off there must be no clip command anywhere in the list, so every command
        // is a quad.
        if (!clip) {
            for (const gx::DrawCommand& c : list.commands())
                EXPECT_EQ(c.kind, gx::DrawCommand::Kind::Quad);
            continue;
        }
        EXPECT_EQ(list[0].describe(), "clip-begin TableView rect=[100, 200, 300, 600]");
        EXPECT_EQ(list[list.size() - 1].describe(), "clip-end TableView");
        // Ten rows of nine slices each between them.
        EXPECT_EQ(list.withTexture("box30.png").size(), 90u);
        // The 90 quads and the two clip commands are the whole frame.
        EXPECT_EQ(list.size(), 92u);
    }
}

TEST(ScrollView, ClipRectanglesNestAndFollowTheView) {
    ListWorld world;
    gx::Node* holder = gx::Node::create();
    holder->setPosition(10, -100);
    world.scene->addChild(holder);
    gx::ScrollView* outer = gx::ScrollView::create(gx::Size(200, 200));
    outer->setPosition(20, 300);
    holder->addChild(outer);
    gx::ScrollView* inner = gx::ScrollView::create(gx::Size(50, 60));
    inner->setPosition(5, 5);
    outer->getContainer()->addChild(inner);
    inner->getContainer()->addChild(gx::Sprite::create("box30.png"));
    // Raises the outer container by 40. The outer clip stays at (10 + 20, -100 + 300) = (30, 200),
    // while the inner one moves to (30 + 5, 200 + 5 + 40) = (35, 245).
    outer->setContentOffset(Point(0, 40));
    world.step();
    std::string dump = world.renderer.dump();
    EXPECT_NE(dump.find("clip-begin ScrollView rect=[30, 200, 200, 200]\n"
                        "clip-begin ScrollView rect=[35, 245, 50, 60]\n"
                        "quad Sprite tex=box30.png"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("clip-end ScrollView\nclip-end ScrollView\n"), std::string::npos) << dump;
}

TEST(ScrollView, ZoomScalesTheContainerAndTellsTheDelegate) {
    // Declared before the world and so destroyed after it, which keeps the delegate alive as long
    // as the table that points to it.
    struct Zoomed : gx::ScrollViewDelegate {
        void scrollViewZoomed(gx::ScrollView* v) override { scales.push_back(v->getZoomScale()); }
        std::vector<float> scales;
    } delegate;
    ListWorld world;
    world.table->setDelegate(nullptr);
    // The table has a setDelegate of its own that hides the scroll view's, so the base version has
    // to be named.
    world.table->gx::ScrollView::setDelegate(&delegate);
    world.table->setZoomScale(2);
    // Setting the same scale again must not notify the delegate, so only one entry is expected.
    world.table->setZoomScale(2);
    EXPECT_EQ(delegate.scales, std::vector<float>{2});
    EXPECT_EQ(world.table->getContainer()->getScale(), 2);
    // The lowest offset is the view height less the scaled content height: 6000 x 2 = 12000, so
    // 600 - 12000 = -11400.
    EXPECT_EQ(world.table->minContainerOffset().y, 600 - 12000);
}

} // namespace
