/*
 * Checks gx::ProgressTimer and its actions through the draw commands they produce, not through
 * rendered pixels. TimerWorld supplies two pictures, a recording renderer and a running scene; a
 * test changes the timer, steps the world and then reads the timer's quads. Bars are expected as
 * one cut quad and radial timers as a fan of triangles around the centre. The action tests advance
 * the virtual clock instead and compare the percentage.
 */
#include "PictureFiles.h"
#include "World.h"

#include "gx/actions/ProgressFromTo.h"
#include "gx/actions/ProgressTo.h"
#include "gx/actions/Sequence.h"
#include "gx/platform/FileUtils.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/ProgressTimer.h"
#include "gx/scene/Sprite.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The pictures are written and their folder made searchable before a test creates sprites from
// them by bare file name. Their sizes, 100 x 20 and 100 x 100, are what the expected rectangles
// and areas below are worked out from.
struct TimerWorld : zrtest::World {
    TimerWorld() {
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        zrtest::writeSolidPng(writableDir(), "bar100x20.png", 100, 20);
        zrtest::writeSolidPng(writableDir(), "ring100.png", 100, 100);
        gx::Director::getInstance()->setRenderer(&renderer);
        scene = runScene();
    }
    // Picks out the timer's own commands from the latest frame. Tests call it again after each
    // step instead of keeping the pointers.
    std::vector<const gx::DrawCommand*> timerQuads() const {
        return renderer.getDrawList().fromSource("ProgressTimer");
    }
    gx::NullRenderer renderer;
    gx::Scene* scene = nullptr;
};

// A timer whose lower-left corner sits at (x, y) in the world.
gx::ProgressTimer* makeTimer(gx::Scene* scene, const char* file, float x, float y) {
    gx::ProgressTimer* t = gx::ProgressTimer::create(gx::Sprite::create(file));
    // With the anchor at the corner, world positions are plain sums: the point (1, 0.5) of a 100 x
    // 100 picture placed at (200, 300) is at (300, 350).
    t->setAnchorPoint(gx::Point(0, 0));
    t->setPosition(x, y);
    scene->addChild(t);
    return t;
}

// Half the cross product of two sides. The absolute value makes the result the same for clockwise
// and reversed fans.
float triangleArea(const gx::Point& a, const gx::Point& b, const gx::Point& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

TEST(ProgressTimer, BarFromTheLeftShowsThePercentageOfItsWidth) {
    TimerWorld world;
    gx::ProgressTimer* bar = makeTimer(world.scene, "bar100x20.png", 100, 470);
    bar->setType(gx::ProgressTimer::Type::Bar);
    // Midpoint x of 0 holds the left edge still, and the rate (1, 0) lets the width follow the
    // percentage while the height stays whole.
    bar->setMidpoint(gx::Point(0, 0.5f));
    bar->setBarChangeRate(gx::Point(1, 0));
    for (float pct : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f}) {
        bar->setPercentage(pct);
        world.step();
        auto quads = world.timerQuads();
        // An empty bar draws nothing at all, not a quad of zero width, so there is no command to
        // inspect.
        if (pct == 0) {
            EXPECT_TRUE(quads.empty()) << world.renderer.dump();
            continue;
        }
        ASSERT_EQ(quads.size(), 1u) << pct;
        const gx::DrawCommand& q = *quads[0];
        EXPECT_EQ(q.worldRect(), gx::Rect(100, 470, pct, 20)) << pct;
        // The texture is cut, not squeezed.
        EXPECT_FLOAT_EQ(q.quad.tl.u, 0) << pct;
        // At 25 percent the quad is 25 wide and u stops at 0.25, so the picture keeps its scale.
        EXPECT_FLOAT_EQ(q.quad.br.u, pct / 100) << pct;
        EXPECT_FLOAT_EQ(q.quad.tl.v, 0) << pct;
        EXPECT_FLOAT_EQ(q.quad.br.v, 1) << pct;
        EXPECT_EQ(q.textureName, "bar100x20.png");
    }
}

// The expected spans are centred on the midpoint and then shifted to fit the picture. For "pushed
// inside", 50 units around 90 would run from 65 to 115; moved back by 15 they run from 50 to 100,
// which is x 150 in the world. World y runs up, so the top quarter of the 20 high bar starts at
// 470 + 15 = 485.
TEST(ProgressTimer, BarMidpointAndRateChooseWhereItGrowsFrom) {
    TimerWorld world;
    struct Case {
        const char* what;
        gx::Point midpoint, rate;
        float pct;
        gx::Rect rect; // world, timer at (100, 470), 100 x 20
    } cases[] = {
        {"from the right", {1, 0.5f}, {1, 0}, 25, {175, 470, 25, 20}},
        {"from the middle out", {0.5f, 0.5f}, {1, 0}, 50, {125, 470, 50, 20}},
        {"from the bottom", {0.5f, 0}, {0, 1}, 50, {100, 470, 100, 10}},
        {"from the top", {0.5f, 1}, {0, 1}, 25, {100, 485, 100, 5}},
        {"rate 0 always whole", {0, 0}, {0, 0}, 10, {100, 470, 100, 20}},
        // A midpoint near the edge pushes the shown part back inside.
        {"pushed inside", {0.9f, 0.5f}, {1, 0}, 50, {150, 470, 50, 20}},
    };
    // One timer serves all the cases, so each case sets midpoint, rate and percentage afresh.
    gx::ProgressTimer* bar = makeTimer(world.scene, "bar100x20.png", 100, 470);
    bar->setType(gx::ProgressTimer::Type::Bar);
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.pct);
        world.step();
        auto quads = world.timerQuads();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        gx::Rect r = quads[0]->worldRect();
        EXPECT_NEAR(r.origin.x, c.rect.origin.x, 1e-3) << c.what;
        EXPECT_NEAR(r.origin.y, c.rect.origin.y, 1e-3) << c.what;
        EXPECT_NEAR(r.size.width, c.rect.size.width, 1e-3) << c.what;
        EXPECT_NEAR(r.size.height, c.rect.size.height, 1e-3) << c.what;
    }
}

TEST(ProgressTimer, RadialSweepsClockwiseFromTheTopAsAFanOfTriangles) {
    TimerWorld world;
    // Neither type nor midpoint is set, so this also pins the defaults: radial, turning about the
    // picture's centre.
    gx::ProgressTimer* ring = makeTimer(world.scene, "ring100.png", 200, 300);
    const gx::Point centre(250, 350);
    // Edge points of the fan in sweep order, in the picture's unit square.
    struct Case {
        // The percentage is a share of the full turn. 10 percent is 36 degrees, which meets the
        // top edge 0.5 * tan(36°), about 0.363, right of its middle. 12.5 percent is 45 degrees
        // and ends exactly on the corner, with no empty triangle after it.
        float pct;
        bool reverse;
        std::vector<gx::Point> edge;
    } cases[] = {
        {0, false, {}},
        {10, false, {{0.5f, 1}, {0.5f + 0.5f * std::tan(0.2f * 3.14159265f), 1}}},
        {12.5f, false, {{0.5f, 1}, {1, 1}}},
        {25, false, {{0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {50, false, {{0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {75, false, {{0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.5f}}},
        {100, false, {{0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        {25, true, {{0.5f, 1}, {0, 1}, {0, 0.5f}}},
    };
    for (const Case& c : cases) {
        ring->setReverseDirection(c.reverse);
        ring->setPercentage(c.pct);
        world.step();
        auto quads = world.timerQuads();
        std::string what = std::to_string(c.pct) + (c.reverse ? " reversed" : "");
        // Neighbouring edge points share a triangle, so three points make two. The empty case is
        // handled apart because 0 - 1 would wrap in size_t.
        size_t triangles = c.edge.empty() ? 0 : c.edge.size() - 1;
        ASSERT_EQ(quads.size(), triangles) << what << "\n" << world.renderer.dump();
        float area = 0;
        for (size_t i = 0; i < triangles; ++i) {
            const gx::TexturedQuad& q = quads[i]->quad;
            // A triangle travels as a quad whose two bottom corners coincide at the centre; tl and
            // tr are its edge points in sweep order, also when reversed.
            EXPECT_TRUE(q.bl.pos.fuzzyEquals(centre, 1e-3f)) << what << " triangle " << i;
            EXPECT_TRUE(q.br.pos.fuzzyEquals(centre, 1e-3f)) << what << " triangle " << i;
            EXPECT_NEAR(q.bl.u, 0.5, 1e-5) << what;
            EXPECT_NEAR(q.bl.v, 0.5, 1e-5) << what;
            const gx::Point& a = c.edge[i];
            const gx::Point& b = c.edge[i + 1];
            gx::Point wa(200 + a.x * 100, 300 + a.y * 100), wb(200 + b.x * 100, 300 + b.y * 100);
            EXPECT_TRUE(q.tl.pos.fuzzyEquals(wa, 1e-2f)) << what << " triangle " << i << " " << q.tl.pos;
            EXPECT_TRUE(q.tr.pos.fuzzyEquals(wb, 1e-2f)) << what << " triangle " << i << " " << q.tr.pos;
            // Texture coordinates follow the picture (v runs down).
            EXPECT_NEAR(q.tr.u, b.x, 1e-4) << what;
            // Unit y runs up and v runs down, so the top right corner (1, 1) has v 0.
            EXPECT_NEAR(q.tr.v, 1 - b.y, 1e-4) << what;
            area += triangleArea(q.br.pos, q.tl.pos, q.tr.pos);
        }
        // Quarter turns around the centre cover that share of the square.
        if (c.pct == 0 || c.pct == 25 || c.pct == 50 || c.pct == 75 || c.pct == 100) {
            // At 25 percent two triangles of 1250 make 2500 of the 10000. The 10 percent case is
            // left out because equal angles do not cover equal areas of a square: it covers about
            // 908, not 1000.
            EXPECT_NEAR(area, c.pct / 100 * 100 * 100, 0.5) << what;
        }
    }
}

// Colour and opacity are set on the timer, the blend on its sprite, and both must arrive in the
// same draw commands.
TEST(ProgressTimer, DrawsWithItsOwnDisplayedOpacityAndTheSpritesBlend) {
    TimerWorld world;
    gx::ProgressTimer* ring = makeTimer(world.scene, "ring100.png", 0, 0);
    ring->getSprite()->setBlendFunc(gx::BlendFunc::additive());
    ring->setOpacity(100);
    ring->setColor(gx::Color3B(10, 20, 30));
    ring->setPercentage(30);
    world.step();
    auto quads = world.timerQuads();
    // Without this check an empty list would let the loop pass untested.
    ASSERT_FALSE(quads.empty());
    for (const gx::DrawCommand* q : quads) {
        EXPECT_EQ(q->quad.tr.color, gx::Color4B(10, 20, 30, 100));
        EXPECT_EQ(q->blend, gx::BlendFunc::additive());
    }
    // The timer's opacity is handed on to the sprite it wraps.
    EXPECT_EQ(ring->getSprite()->getOpacity(), 100);
}

TEST(ProgressTimer, PercentageAndMidpointAreClamped) {
    TimerWorld world;
    gx::ProgressTimer* t = gx::ProgressTimer::create(gx::Sprite::create("ring100.png"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(gx::ProgressTimer::create(nullptr), nullptr);
    t->setPercentage(140);
    EXPECT_EQ(t->getPercentage(), 100);
    t->setPercentage(-3);
    EXPECT_EQ(t->getPercentage(), 0);
    // NaN fails every ordered comparison, so a plain min and max clamp could let it through.
    t->setPercentage(std::nanf(""));
    EXPECT_EQ(t->getPercentage(), 0);
    // Each axis is clamped to 0..1 by itself: -1 becomes 0 and 2 becomes 1.
    t->setMidpoint(gx::Point(-1, 2));
    EXPECT_EQ(t->getMidpoint(), gx::Point(0, 1));
    EXPECT_EQ(t->getContentSize(), gx::Size(100, 100));
}

// From the timer's current 10 to 90 in 2 seconds is 40 points a second, so 0.5 seconds gives 30.
// The check at 3 seconds shows that the value holds after the end.
TEST(ProgressTo, MovesThePercentageOnTheVirtualClockAndEndsExactly) {
    TimerWorld world;
    gx::ProgressTimer* t = makeTimer(world.scene, "bar100x20.png", 0, 0);
    t->setPercentage(10);
    t->runAction(gx::ProgressTo::create(2.0f, 90));
    struct Check {
        float at; // seconds since the action started
        float pct;
    } checks[] = {{0.5f, 30}, {1.0f, 50}, {1.5f, 70}, {2.0f, 90}, {3.0f, 90}};
    float now = 0;
    for (const Check& c : checks) {
        // Check times count from the start, while advance takes the time to add.
        world.advance(c.at - now);
        now = c.at;
        EXPECT_NEAR(t->getPercentage(), c.pct, 1e-3) << "at " << c.at;
    }
    // Compared exactly, unlike the values on the way: the last update must land on the target
    // without rounding error.
    EXPECT_EQ(t->getPercentage(), 90);
    EXPECT_EQ(t->numberOfRunningActions(), 0u);
}

TEST(ProgressTo, FromToAndItsReverseRunInSequence) {
    TimerWorld world;
    gx::ProgressTimer* t = makeTimer(world.scene, "bar100x20.png", 0, 0);
    gx::ProgressFromTo* up = gx::ProgressFromTo::create(1.0f, 20, 100);
    // The reverse runs from 100 back to 20, also in one second, so both halves move 80 points a
    // second.
    t->runAction(gx::Sequence::create({up, up->reverse()}));
    world.advance(0.5f);
    EXPECT_NEAR(t->getPercentage(), 60, 1e-3);
    world.advance(0.5f);
    EXPECT_NEAR(t->getPercentage(), 100, 1e-3);
    // 0.75 seconds into the reverse: 100 - 0.75 * 80 = 40.
    world.advance(0.75f);
    EXPECT_NEAR(t->getPercentage(), 40, 1e-3);
    // Only 0.25 seconds remain, so this overshoots the end and the value must stop at exactly 20.
    world.advance(0.5f);
    EXPECT_EQ(t->getPercentage(), 20);

    // On a node that is not a timer they do nothing and still end.
    gx::Node* plain = gx::Node::create();
    // The node joins the running scene so that its action is driven by the clock.
    world.scene->addChild(plain);
    plain->runAction(gx::ProgressTo::create(0.1f, 50));
    world.advance(0.2f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

} // namespace
