// The tutorial pointer: its four parts, where the places table puts them and
// how the arrow and the hand move.

#include "World.h"

#include "tutorial/TutoArrowPlaces.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoArrow.h"

#include "gx/scene/Director.h"

#include <gtest/gtest.h>

namespace {

// The pointer is put into a running scene so that advancing the world's clock moves its actions.
class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        gx::Scene* scene = w.runScene();
        arrow = layerTutoArrow::create();
        ASSERT_NE(arrow, nullptr);
        scene->addChild(arrow, 3);
        for (int part = 0; part < 4; ++part)
            ASSERT_NE(arrow->GetPart(part), nullptr) << part;
    }
    void TearDown() override {
        // Both managers are globals that hold a step number, so they are removed after each test,
        // or the next one would start with a leftover step.
        ZRTutorialMgr::Destroy();
        ZRPageTutorialMgr::Destroy();
    }
    bool Shown(int part) const { return arrow->GetPart(part)->isVisible(); }
    gx::Point At(int part) const { return arrow->GetPart(part)->getPosition(); }

    zrtest::World w;
    layerTutoArrow* arrow = nullptr;
};

// Switches all parts on, then one off, to show that a single part does not take the others with
// it.
TEST_F(Pointer, PartsComeOnAndOffAloneOrAllTogether) {
    for (int part = 0; part < 4; ++part)
        EXPECT_FALSE(Shown(part)) << "hidden at first: " << part;
    arrow->Enable(ETUTO_ARROW_ALL, true);
    for (int part = 0; part < 4; ++part)
        EXPECT_TRUE(Shown(part)) << part;
    arrow->Enable(ETUTO_ARROW_HAND, false);
    EXPECT_FALSE(Shown(ETUTO_ARROW_HAND));
    EXPECT_TRUE(Shown(ETUTO_ARROW_ARROW));
    EXPECT_TRUE(Shown(ETUTO_ARROW_FRAME2));
    arrow->Enable(ETUTO_ARROW_ALL, false);
    for (int part = 0; part < 4; ++part)
        EXPECT_FALSE(Shown(part)) << part;
}

// The rectangle is given as left, top, width and height with y growing downward, while the frame's
// position is its centre, measured from the middle of a 640 by 960 area with y growing upward.
// Here x is 30 - 320 + 290 = 0 and y is 480 - 214 - 63 = 203.
TEST_F(Pointer, AFrameIsCentredOnItsScreenRectangle) {
    arrow->SetHighLightAction(30, 214, 580, 126);
    const gx::Node* frame = arrow->GetPart(ETUTO_ARROW_FRAME1);
    EXPECT_FLOAT_EQ(frame->getPosition().x, 30 - 320 + 290);
    EXPECT_FLOAT_EQ(frame->getPosition().y, 480 - 214 - 63);
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 580);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 126);
    EXPECT_FLOAT_EQ(At(ETUTO_ARROW_FRAME2).x, 0) << "frame 2 stays";
}

TEST_F(Pointer, TheArrowBouncesTowardTheCornerItComesFrom) {
    struct {
        float angle;
        float dx, dy; // screen direction of the bounce
    } cases[] = {{0, -10, 10}, {90, -10, -10}, {180, 10, -10}, {270, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // The same arrow serves all four cases, so each call must replace the motion of the one
        // before, or the positions checked below would be off.
        arrow->SetArrowAction(c.angle, 200, 300);
        const gx::Point p = layerTutoArrow::ToFrame(200, 300, 31.5f, 32);
        EXPECT_FLOAT_EQ(arrow->GetPart(ETUTO_ARROW_ARROW)->getRotation(), c.angle);
        w.advance(0.5f);
        EXPECT_NEAR(At(ETUTO_ARROW_ARROW).x, p.x, 0.01);
        EXPECT_NEAR(At(ETUTO_ARROW_ARROW).y, p.y, 0.01);
        // The arrow is at its place after 0.5 s, ten units off on both axes after 1 s and back
        // after 1.5 s. At angle 0 it goes 10 left and 10 down on the screen, so both frame
        // coordinates drop by 10.
        w.advance(0.5f);
        // Screen y grows downward, the frame's upward.
        EXPECT_NEAR(At(ETUTO_ARROW_ARROW).x, p.x + c.dx, 0.01);
        EXPECT_NEAR(At(ETUTO_ARROW_ARROW).y, p.y - c.dy, 0.01);
        w.advance(0.5f);
        EXPECT_NEAR(At(ETUTO_ARROW_ARROW).x, p.x, 0.01) << "and back";
    }
}

TEST_F(Pointer, TheHandDragsAndJumpsBack) {
    arrow->SetTouchAction(15, 544, 15, 669);
    const gx::Point from = layerTutoArrow::ToFrame(15, 544, 39, 57.5f);
    const gx::Point to = layerTutoArrow::ToFrame(15, 669, 39, 57.5f);
    // The hand is put at its start at once, before any time has passed.
    EXPECT_EQ(At(ETUTO_ARROW_HAND), from);
    // The drag runs 125 units down the screen and has arrived after 1.25 s. By 1.7 s the hand is
    // back at the start. Both ends share x = 15, so y is what tells them apart.
    w.advance(1.25f);
    EXPECT_NEAR(At(ETUTO_ARROW_HAND).y, to.y, 0.5);
    w.advance(0.45f);
    EXPECT_NEAR(At(ETUTO_ARROW_HAND).y, from.y, 0.5) << "back at the start after the pause";
}

TEST_F(Pointer, AStepWithoutARowLeavesEveryPartWhereItIs) {
    ZRTutorialMgr::Create();
    // NextPosition takes the step from the tutorial manager, so the jump has to come first. Step
    // 31 has a row that places both frames.
    g_pTutorialMgr->JumpTutorial(31);
    arrow->NextPosition();
    const gx::Point frame1 = At(ETUTO_ARROW_FRAME1);
    const gx::Point frame2 = At(ETUTO_ARROW_FRAME2);
    EXPECT_EQ(frame1, layerTutoArrow::ToFrame(0, 504, 57, 144.5f));
    EXPECT_EQ(frame2, layerTutoArrow::ToFrame(191, 84, 129.5f, 202.5f));
    // Frame 2 is switched on by hand so that the next call can be seen to keep visibility as well
    // as position.
    arrow->Enable(ETUTO_ARROW_FRAME2, true);
    g_pTutorialMgr->JumpTutorial(32); // no row
    ASSERT_EQ(TutoArrowPlaces::Find(32), nullptr);
    arrow->NextPosition();
    EXPECT_EQ(At(ETUTO_ARROW_FRAME1), frame1);
    EXPECT_EQ(At(ETUTO_ARROW_FRAME2), frame2);
    EXPECT_TRUE(Shown(ETUTO_ARROW_FRAME2));
    EXPECT_FALSE(Shown(ETUTO_ARROW_FRAME1)) << "placing shows nothing";

    // The page tutorial's own rows.
    ZRPageTutorialMgr::Create();
    // The page rows go by the page manager's own step. The tutorial manager still stands at 32,
    // which has no row, so frame 1 moves here because of page step 3.
    g_pPageTutorialMgr->JumpTutorial(3);
    arrow->NextPagePosition();
    EXPECT_EQ(At(ETUTO_ARROW_FRAME1), layerTutoArrow::ToFrame(457, 341, 80, 33.5f));
}

TEST_F(Pointer, CentringPutsTheLayerAtTheOriginOrHalfAWindowOff) {
    // Off centre means shifted by half the window to the left and down, so the layer's origin
    // falls on the lower left corner of a parent that is centred in the window.
    arrow->SetCenter(false);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    EXPECT_EQ(arrow->getPosition(), gx::Point(-win.width / 2, -win.height / 2));
    arrow->SetCenter(true);
    EXPECT_EQ(arrow->getPosition(), gx::Point(0, 0));
}

} // namespace
