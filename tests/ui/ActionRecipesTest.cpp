// The ready-made action chains and the frame-animation factory, on the
// virtual clock.

#include "FontTable.h"
#include "World.h"

#include "ui/ControlUtil.h"
#include "ui/ZR_Actions.h"

#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Animation.h"
#include "gx/texture/PictureSettings.h"

#include <gtest/gtest.h>

namespace {

// A callback target that counts its calls and keeps the clock time of the last one. The time stays
// at -1 until the first call.
struct Calls : gx::Ref {
    int count = 0;
    double at = -1;
    void Done() {
        ++count;
        at = gx::Director::getInstance()->getTotalTime();
    }
};

// Members are initialised in the order they are declared, so the world must stay first: the scene
// comes from it, and the sprite is created after it.
struct ActionRecipes : ::testing::Test {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    gx::Sprite* node = gx::Sprite::create("any.png");
    Calls* calls = new Calls();

    void SetUp() override { scene->addChild(node); }
    // The fixture made this object with new and so holds a reference of its own, which it gives up
    // here.
    void TearDown() override { calls->release(); }
};

// Runs each recipe for 0.5 s through the same checks. The lambdas capture nothing, which lets them
// be stored as plain function pointers in the table.
TEST_F(ActionRecipes, ChainsCallTheirTargetAtTheEndAndNotBefore) {
    struct Case {
        const char* name;
        gx::Action* (*start)(gx::Node*, Calls*);
        gx::Point end;
    } cases[] = {
        {"DelayTime",
         [](gx::Node* n, Calls* c) { return ZR_Actions::DelayTime(n, 0.5f, c, GX_CALL(Calls::Done)); },
         gx::Point(0, 0)},
        {"MoveTo",
         [](gx::Node* n, Calls* c) {
             return ZR_Actions::MoveTo(n, 0.5f, gx::Point(40, 80), c, GX_CALL(Calls::Done));
         },
         gx::Point(40, 80)},
        {"MoveToEaseOut",
         [](gx::Node* n, Calls* c) {
             return ZR_Actions::MoveToEaseOut(n, 0.5f, gx::Point(-10, 5), 3, c, GX_CALL(Calls::Done));
         },
         gx::Point(-10, 5)},
        {"MoveByEaseOut",
         [](gx::Node* n, Calls* c) {
             return ZR_Actions::MoveByEaseOut(n, 0.5f, gx::Point(30, -20), 2, c, GX_CALL(Calls::Done));
         },
         gx::Point(30, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the origin for each case, so that the offset of MoveByEaseOut equals its end
        // point and no case starts where the last one ended.
        node->setPosition(gx::Point());
        calls->count = 0;
        const double start = gx::Director::getInstance()->getTotalTime();
        ASSERT_NE(c.start(node, calls), nullptr);
        // At 0.45 s the chain must still be running and at 0.55 s it must be over, which brackets
        // the 0.5 s it was given.
        w.advance(0.45f);
        EXPECT_EQ(calls->count, 0);
        w.advance(0.1f);
        EXPECT_EQ(calls->count, 1);
        EXPECT_NEAR(calls->at - start, 0.5, 0.02);
        EXPECT_NEAR(node->getPositionX(), c.end.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.end.y, 1e-3);
        // One more second shows that the callback does not come a second time.
        w.advance(1.0f);
        EXPECT_EQ(calls->count, 1);
    }
}

TEST_F(ActionRecipes, ARemovedNodeStopsItsChainAndCallsNothing) {
    ZR_Actions::DelayTime(node, 0.5f, calls, GX_CALL(Calls::Done));
    w.advance(0.2f);
    // Removed at 0.2 s of 0.5 s. The clock then runs to 1.2 s, well past the time of the call,
    // while the target is still alive to count it.
    node->removeFromParent();
    w.advance(1.0f);
    EXPECT_EQ(calls->count, 0);
}

TEST_F(ActionRecipes, LoopsKeepGoingAfterTheirFirstRound) {
    ZR_Actions::RotateBy(node, 1.0f, 180, true);
    w.advance(2.5f);
    // Two and a half rounds of 180 degrees make 450. The angle is not wrapped at 360.
    EXPECT_NEAR(node->getRotation(), 450, 1);

    gx::Sprite* once = gx::Sprite::create("any.png");
    scene->addChild(once);
    ZR_Actions::RotateBy(once, 1.0f, 180, false);
    // Run for the same 2.5 s, but without the loop it stops after its single round.
    w.advance(2.5f);
    EXPECT_FLOAT_EQ(once->getRotation(), 180);

    gx::Sprite* pulse = gx::Sprite::create("any.png");
    scene->addChild(pulse);
    // The scale goes to 2 in the first half second, to 1 in the second and to 2 again in the
    // third. That last check is the one that proves the loop.
    ZR_Actions::ScaleToLoop(pulse, 0.5f, 2.0f, 1.0f);
    w.advance(0.5f);
    EXPECT_NEAR(pulse->getScaleX(), 2.0f, 1e-3);
    w.advance(0.5f);
    EXPECT_NEAR(pulse->getScaleY(), 1.0f, 1e-3);
    w.advance(0.5f);
    EXPECT_NEAR(pulse->getScaleX(), 2.0f, 1e-3);

    gx::Sprite* blink = gx::Sprite::create("any.png");
    // Made fully transparent first, so that the opacity of 255 below can come from the fade alone.
    blink->setOpacity(0);
    scene->addChild(blink);
    // One round is 0.6 s in, 0.5 s waiting and 0.4 s out, 1.5 s in all. The checks fall at 0.9 s
    // in the wait, at 1.5 s at the end of the round and at 2.1 s, when the second fade in is done.
    ZR_Actions::FadeInDelayOutLoop(blink, 0.6f, 0.5f, 0.4f);
    w.advance(0.9f); // faded in, waiting
    EXPECT_EQ(blink->getOpacity(), 255);
    w.advance(0.6f); // faded out
    EXPECT_EQ(blink->getOpacity(), 0);
    w.advance(0.6f); // in again
    EXPECT_EQ(blink->getOpacity(), 255);

    gx::Label* label = gx::Label::create("x", "gothic.ttf", 20);
    scene->addChild(label);
    // The label reaches the second colour after the first half second and returns to the first
    // colour in the next.
    ZR_Actions::TextLoopTintTo(label, 0.5f, gx::Color3B(255, 0, 0), gx::Color3B(0, 0, 255));
    w.advance(0.5f);
    EXPECT_EQ(label->getColor(), gx::Color3B(0, 0, 255));
    w.advance(0.5f);
    EXPECT_EQ(label->getColor(), gx::Color3B(255, 0, 0));
}

// A null node gives a null action and no crash, so a caller may pass on a node it did not find.
TEST_F(ActionRecipes, NullNodesStartNothing) {
    EXPECT_EQ(ZR_Actions::RotateBy(nullptr, 1, 90, true), nullptr);
    EXPECT_EQ(ZR_Actions::DelayTime(nullptr, 1, calls, GX_CALL(Calls::Done)), nullptr);
    EXPECT_EQ(ZR_Actions::Fade(nullptr, true, 1), nullptr);
    EXPECT_EQ(ZR_Actions::JumpBy(nullptr, 1, gx::Point(), 5, 1, false), nullptr);
}

TEST(FrameAnimations, OneFramePerNumberFromFirstToLast) {
    zrtest::World w;
    gx::Animate* animate = ControlUtil::CreateAnimate("fx/hit_%02d.png", 1, 10, 0.05f);
    ASSERT_NE(animate, nullptr);
    // Both ends of the range count, so 1 to 10 gives ten frames, and ten times 0.05 s is the 0.5 s
    // checked next.
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 10u);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f);

    // Without the pictures there is nothing to animate.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    EXPECT_EQ(ControlUtil::CreateAnimate("fx/absent_%02d.png", 1, 3, 0.05f), nullptr);
    // A null file pattern is answered with null as well.
    EXPECT_EQ(ControlUtil::CreateAnimate(nullptr, 1, 3, 0.05f), nullptr);
}

} // namespace
