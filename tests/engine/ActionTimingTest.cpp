/*
 * Checks when actions step, finish and fire, and not just where they lead. Nodes are put into a
 * running scene, given actions and driven by world.step() or world.advance(), with positions
 * showing elapsed time and a Recorder logging call-backs in the order they arrive. The cases cover
 * exact ends, time left over from a step, instant actions, the scheduler's time scale, actions
 * started from call-backs, and nodes that are paused or outside the scene.
 */
#include "World.h"

#include "gx/actions/Actions.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Target for the call-back actions. Each method but addMove leaves an entry in the log, so the log
// shows both order and count.
struct Recorder : gx::Ref {
    void call() { log.push_back("call"); }
    void node(gx::Node* n) { log.push_back("node " + std::to_string(n->getTag())); }
    // The pointer is read as a C string, so whatever is passed must be null-terminated and still
    // alive when the action fires.
    void data(gx::Node*, void* d) { log.push_back(static_cast<const char*>(d)); }
    void addMove(gx::Node*) {
        // Actions started from a call-back first step in the next update.
        other->runAction(gx::MoveBy::create(1, gx::Point(60, 0)));
    }
    std::vector<std::string> log;
    // Has to be set before addMove is called, as it is used without a check.
    gx::Node* other = nullptr;
};

gx::Node* addNode(gx::Scene* scene, int tag = 1) {
    gx::Node* n = gx::Node::create();
    n->setTag(tag);
    scene->addChild(n);
    return n;
}

// A move of 0.3 s takes 18 frames of 1/60 s, so the targets are due at frames 18, 36 and 54. The
// comparisons are exact, because each move must land on its target and not merely near it.
TEST(ActionTiming, ThreeMovesInASequenceEndExactlyOnTheirTargets) {
    zrtest::World world;
    gx::Node* node = addNode(world.runScene());
    const gx::Point a(100.3f, 0.7f), b(-41.9f, 250.1f), c(333.3f, -0.1f);
    node->runAction(gx::Sequence::create(
        {gx::MoveTo::create(0.3f, a), gx::MoveTo::create(0.3f, b), gx::MoveTo::create(0.3f, c)}));
    for (int frame = 1; frame <= 54; ++frame) {
        world.step();
        if (frame == 18) {
            EXPECT_EQ(node->getPosition(), a);
        }
        if (frame == 36) {
            EXPECT_EQ(node->getPosition(), b);
        }
        // One frame early the last move must still be running, which catches rounding in the
        // summed time that would end it too soon.
        if (frame == 53) {
            EXPECT_NE(node->getPosition(), c);
            EXPECT_EQ(node->numberOfRunningActions(), 1u);
        }
    }
    EXPECT_EQ(node->getPosition(), c); // at 0.9 s, exactly
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(ActionTiming, LeftoverOfAStepFlowsIntoTheNextActionAndRound) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    // A case runs for steps * dt seconds, and the step is deliberately out of line with the action
    // lengths so that time is left over.
    struct Case {
        const char* name;
        std::function<gx::Action*()> make;
        int steps;
        float dt;
        gx::Point expected;
    };
    const Case cases[] = {
        // 0.5 s: the first move (0.3 s) is done and 0.2 s of the second has run.
        {"sequence",
         [] {
             return gx::Sequence::create(
                 {gx::MoveBy::create(0.3f, gx::Point(300, 0)), gx::MoveBy::create(0.3f, gx::Point(0, 300))});
         },
         2, 0.25f, gx::Point(300, 200)},
        {"spawn",
         [] {
             // The first move stops at its full 300, while the second has run 0.5 s of 0.6 s, and
             // 300 * 5 / 6 = 250.
             return gx::Spawn::create(
                 {gx::MoveBy::create(0.3f, gx::Point(300, 0)), gx::MoveBy::create(0.6f, gx::Point(0, 300))});
         },
         2, 0.25f, gx::Point(300, 250)},
        // 0.4 s of 0.3 s rounds: one round and a third.
        {"repeat", [] { return gx::Repeat::create(gx::MoveBy::create(0.3f, gx::Point(30, 0)), 3); }, 2, 0.2f,
         gx::Point(40, 0)},
        // 2.5 rounds of 1 s, then 2.1 rounds in steps of 0.7 s.
        {"repeat forever", [] { return gx::RepeatForever::create(gx::MoveBy::create(1, gx::Point(60, 0))); },
         5, 0.5f, gx::Point(150, 0)},
        {"repeat forever, uneven",
         [] { return gx::RepeatForever::create(gx::MoveBy::create(1, gx::Point(60, 0))); }, 3, 0.7f,
         gx::Point(126, 0)},
        // A step far longer than the whole sequence still ends it.
        {"long step",
         [] {
             // All three parts must start and end inside the single step for both moves to count.
             return gx::Sequence::create({gx::MoveBy::create(0.3f, gx::Point(10, 0)),
                                          gx::DelayTime::create(0.2f),
                                          gx::MoveBy::create(0.3f, gx::Point(0, 10))});
         },
         1, 5.0f, gx::Point(10, 10)},
    };
    int tag = 0;
    for (const Case& c : cases) {
        gx::Node* node = addNode(scene, ++tag);
        node->runAction(c.make());
        for (int i = 0; i < c.steps; ++i)
            world.step(c.dt);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(c.expected, 1e-3f))
            << c.name << ": " << node->getPosition();
        // Also ends the endless cases, which would otherwise go on during the cases after them.
        node->removeFromParent();
    }
}

TEST(ActionTiming, RepeatForeverKeepsTimeOverManyRounds) {
    zrtest::World world;
    gx::Node* node = addNode(world.runScene());
    Recorder rec;
    // 0.31 s is 18.6 frames: a round that lost its leftover would take 19.
    node->runAction(gx::RepeatForever::create(gx::Sequence::create(
        {gx::DelayTime::create(0.31f), gx::CallFunc::create(&rec, GX_CALL(Recorder::call))})));
    // The hundredth call is due at 31.0 s, and the extra 0.05 s is three frames of slack. Rounds
    // stretched to 19 frames would give only 98 calls.
    world.advance(31.05f);
    EXPECT_EQ(rec.log.size(), 100u);
    // rec is destroyed before world, so the endless action that calls it is ended first.
    node->stopAllActions();
}

TEST(ActionTiming, InstantActionsFireOnceEvenWhenAStepJumpsPastThem) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Recorder rec;
    // An array and not a literal pointer, because the action takes a plain void*, and static so
    // that it outlives the actions.
    static char data[] = "data";
    gx::Node* a = addNode(scene, 7);
    a->runAction(gx::Sequence::create(
        {gx::CallFunc::create(&rec, GX_CALL(Recorder::call)), gx::DelayTime::create(0.1f),
         gx::CallFuncN::create(&rec, GX_CALLN(Recorder::node)), gx::DelayTime::create(0.1f),
         gx::CallFuncND::create(&rec, GX_CALLND(Recorder::data), data), gx::DelayTime::create(0.1f)}));
    // One step covers the whole 0.3 s, so all three call-backs fall due at once and must still
    // fire in sequence order.
    world.step(1.0f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"call", "node 7", "data"}));
    // Another step must add nothing to the log.
    world.step(1.0f);
    EXPECT_EQ(rec.log.size(), 3u);

    // Every round of a repeat fires, once each, inside one long step.
    rec.log.clear();
    gx::Node* b = addNode(scene, 8);
    // Three rounds of 0.1 s fit into the step, and no call may be lost or merged.
    b->runAction(
        gx::Repeat::create(gx::Sequence::create({gx::DelayTime::create(0.1f),
                                                 gx::CallFunc::create(&rec, GX_CALL(Recorder::call))}),
                           3));
    world.step(1.0f);
    EXPECT_EQ(rec.log.size(), 3u);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);

    // A sequence of instants only, and an endless call-back (once per step).
    rec.log.clear();
    gx::Node* c = addNode(scene, 9);
    c->runAction(gx::Sequence::create(
        {gx::CallFunc::create(&rec, GX_CALL(Recorder::call)), gx::Place::create(gx::Point(5, 5))}));
    // A round here takes no time at all, so it is held to one per step; otherwise a single step
    // would never finish.
    c->runAction(gx::RepeatForever::create(gx::CallFuncN::create(&rec, GX_CALLN(Recorder::node))));
    world.step();
    world.step();
    world.step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"call", "node 9", "node 9", "node 9"}));
    EXPECT_EQ(c->getPosition(), gx::Point(5, 5));
    c->stopAllActions();
}

// Scaled time changes how many steps one second takes, 60 / scale, but not the end position.
TEST(ActionTiming, TimeScaleChangesTheStepsAnActionTakes) {
    const struct {
        float scale;
        int steps;
    } cases[] = {{1, 60}, {2, 30}, {0.5f, 120}};
    for (const auto& c : cases) {
        zrtest::World world;
        gx::Node* node = addNode(world.runScene());
        gx::Director::getInstance()->getScheduler()->setTimeScale(c.scale);
        node->runAction(gx::MoveBy::create(1, gx::Point(100, 0)));
        int steps = 0;
        // The cap ends the loop if the action never finishes, so the count then fails instead of
        // hanging.
        while (node->numberOfRunningActions() > 0 && steps < 1000) {
            world.step();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << "time scale " << c.scale;
        EXPECT_EQ(node->getPosition(), gx::Point(100, 0));
    }
}

TEST(ActionTiming, ActionsStartedFromACallbackFirstStepInTheNextUpdate) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Recorder rec;
    gx::Node* caller = addNode(scene, 1);
    rec.other = addNode(scene, 2); // added after the caller, so stepped after it
    caller->runAction(gx::CallFuncN::create(&rec, GX_CALLN(Recorder::addMove)));
    world.step();
    // The new move is registered but has not advanced, although its node's turn came after the
    // call-back in that same update.
    EXPECT_EQ(rec.other->getPosition(), gx::Point(0, 0));
    EXPECT_EQ(rec.other->numberOfRunningActions(), 1u);
    world.step();
    // One frame of a move of 60 in 1 s is 1.
    EXPECT_NEAR(rec.other->getPositionX(), 1.0f, 1e-4f);
}

TEST(ActionTiming, ActionsOfANodeOutsideTheRunningSceneWait) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    gx::Node* node = gx::Node::create();
    node->runAction(gx::MoveBy::create(0.5f, gx::Point(50, 0)));
    // The second that passes here is not counted: once the node joins the scene, the move starts
    // from the beginning and is half done 0.25 s later.
    world.advance(1);
    EXPECT_EQ(node->getPosition(), gx::Point(0, 0));
    scene->addChild(node);
    world.advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    // Pausing holds the move at 25, and after resuming it needs just the remaining 0.25 s.
    node->pauseSchedulerAndActions();
    world.advance(1);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    node->resumeSchedulerAndActions();
    world.advance(0.25f);
    EXPECT_EQ(node->getPosition(), gx::Point(50, 0));
}

} // namespace
