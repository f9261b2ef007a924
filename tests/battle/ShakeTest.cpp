// The two shakes: the random shake action jitters within its strength, at
// most once per hundredth of its run, and leaves the node exactly where it
// was; the eight-offset shaker visits its offsets in order, goes on from
// where the last shake ended and leaves the node at the origin.

#include "World.h"

#include "battle/ShakeAction.h"
#include "battle/ShockShake.h"

#include "gx/actions/Repeat.h"
#include "gx/core/Ref.h"
#include "gx/scene/Node.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

class Shakes : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        // A fixed seed, so that a shake drawing from this generator jitters the same way in every
        // run and the counts below can be repeated.
        srand48(7);
    }
    // The scene owns the node; the pointer stays good until the node is removed from it.
    gx::Node* Add(const gx::Point& at) {
        gx::Node* n = gx::Node::create();
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }

    zrtest::World w;
    gx::Scene* scene = nullptr;
};

TEST_F(Shakes, TheShakeActionJittersWithinItsStrengthAndReturnsExactly) {
    struct {
        float duration, sx, sy;
        bool dampening;
        int repeats;
    } cases[] = {
        {10, 8, 3, false, 1},
        {10, 20, 20, true, 1},
        {2, 5, 0, false, 1},
        // Every run of a repeat jitters again.
        {1, 6, 6, false, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sx * 100 + c.dampening * 10 + c.repeats);
        const gx::Point start(37.5f, -12.25f);
        gx::Node* n = Add(start);
        ShakeAction* shake = ShakeAction::createWithStrength(c.duration, c.sx, c.sy, c.dampening);
        // The cast gives both branches one type, as the two action classes don't convert to each
        // other.
        n->runAction(c.repeats > 1 ? static_cast<gx::Action*>(gx::Repeat::create(shake, c.repeats)) : shake);
        // Rounded, not cut off, so that a float product just under a whole number loses no frame.
        // Three runs of 1 s give 180 frames; the loop ends one early, before the node is put back.
        const int frames = static_cast<int>(std::lround(c.duration * c.repeats * 60));
        int moves = 0;
        std::vector<int> movesPerRun(c.repeats, 0);
        gx::Point last = start;
        for (int i = 1; i < frames; ++i) {
            w.step();
            gx::Point p = n->getPosition();
            // The whole part is the run and the rest the progress within it: frame 90 of 1 s runs
            // gives 1.5, so run 1 at half way.
            float run = i / 60.0f / c.duration;
            float t = run - std::floor(run);
            // With dampening the permitted offset grows with the progress: half way through, a
            // strength of 20 allows 10.
            float f = c.dampening ? t : 1;
            EXPECT_LE(std::abs(p.x - start.x), c.sx * f + 1e-3f) << "frame " << i;
            EXPECT_LE(std::abs(p.y - start.y), c.sy * f + 1e-3f) << "frame " << i;
            if (p != last) {
                ++moves;
                // The clamp keeps a quotient rounded up to the number of runs from indexing past
                // the end.
                ++movesPerRun[std::min(c.repeats - 1, static_cast<int>(run))];
            }
            last = p;
        }
        // The hundredths 0 to 100 are 101 values, hence 101 jitters at most in a run.
        EXPECT_LE(moves, 101 * c.repeats) << "at most one jitter per hundredth";
        for (int r = 0; r < c.repeats; ++r)
            EXPECT_GT(movesPerRun[r], 30) << "run " << r;
        w.advance(0.1f);
        // Compared exactly: the start must be set back, not reached by undoing offsets, which
        // would leave a rounding error.
        EXPECT_EQ(n->getPosition(), start);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

// Stopping at 2 of 5 seconds skips the normal end, so the node must be put back by the stop
// itself.
TEST_F(Shakes, AStoppedShakeActionPutsTheNodeBack) {
    const gx::Point start(-4, 9);
    gx::Node* n = Add(start);
    n->runAction(ShakeAction::create(5, 10));
    w.advance(2);
    EXPECT_NE(n->getPosition(), start);
    n->stopAllActions();
    EXPECT_EQ(n->getPosition(), start);
}

TEST_F(Shakes, TheShakerVisitsItsOffsetsInOrderAndGoesOnWhereItStopped) {
    gx::Node* n = Add(gx::Point(0, 0));
    ShockShake* shake = ShockShake::create(n, 4, 1.0f / 60);
    gx::RefGuard keep(shake);
    // A strength of 4 gives offsets built from 4 and its half, 2.
    const gx::Point order[8] = {{-4, 2}, {4, 2}, {-4, -2}, {4, -2}, {-2, 4}, {-2, -4}, {2, 4}, {2, -4}};
    w.advance(0.5f);
    EXPECT_EQ(n->getPosition(), gx::Point(0, 0)) << "paused until started";
    // The end lies midway between the fifth and the sixth update, so rounding in the summed steps
    // can't change how many updates shake.
    shake->Start(5.5f / 60);
    std::vector<gx::Point> seen;
    for (int i = 0; i < 8; ++i) {
        w.step();
        seen.push_back(n->getPosition());
    }
    // Five updates shook it, the sixth stopped it at the origin.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(seen[i], order[i]) << i;
    EXPECT_EQ(seen[5], gx::Point(0, 0));
    EXPECT_EQ(seen[7], gx::Point(0, 0));
    // The first shake used offsets 0 to 4, so the second must open with 5, not 0.
    shake->Start(1);
    w.step();
    EXPECT_EQ(n->getPosition(), order[5]) << "the cycle goes on";
    w.step();
    EXPECT_EQ(n->getPosition(), order[6]);
    shake->Stop();
    // Checked without a step in between: Stop itself puts the node at the origin.
    EXPECT_EQ(n->getPosition(), gx::Point(0, 0));
    w.advance(0.2f);
    EXPECT_EQ(n->getPosition(), gx::Point(0, 0));
    shake->Release();
}

} // namespace
