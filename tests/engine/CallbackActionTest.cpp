/*
 * Checks what happens when actions call back into the objects that run them, above all when the
 * call removes the node, its screen or the action itself. Test objects report their destruction
 * through a flag and their calls through a shared log, and the count of live reference-counted
 * objects shows whether anything was left over. Tests build a chain, step the world, and step
 * again after a removal so that objects let go during a frame are gone before the flags are read.
 */
#include "World.h"

#include "gx/actions/Actions.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> g_log;

// A node that reports its destruction.
struct Tracked : gx::Node {
    // The result is autoreleased: without a parent or another owner it goes with the frame's pool.
    // The flag is written from the destructor, so it must outlive the node.
    static Tracked* make(bool* gone) {
        auto* n = new Tracked();
        n->gone = gone;
        n->autorelease();
        return n;
    }
    ~Tracked() override {
        if (gone)
            *gone = true;
    }
    // Logs before removing itself and touches no member afterwards, since the removal gives up the
    // parent's reference.
    void removeMe() {
        g_log.push_back("remove me");
        removeFromParent();
    }
    bool* gone = nullptr;
};

// A screen whose call-backs close parts of itself, or itself.
struct Screen : gx::Layer {
    static Screen* make(bool* gone) {
        auto* s = new Screen();
        s->init();
        s->gone = gone;
        s->autorelease();
        return s;
    }
    ~Screen() override {
        if (gone)
            *gone = true;
    }
    void removeNode(gx::Node* n) {
        g_log.push_back("remove node");
        n->removeFromParent();
    }
    // The data pointer is read as text, so it must point to a null-terminated string that still
    // exists when the action runs.
    void close(gx::Node*, void* why) {
        g_log.push_back(static_cast<const char*>(why));
        removeFromParent();
    }
    void stopAll(gx::Node* n) {
        g_log.push_back("stop all");
        n->stopAllActions();
    }
    void after() { g_log.push_back("after"); }
    void tick(float) { g_log.push_back("timer"); }
    void fromAction(gx::Node*) {
        g_log.push_back(std::this_thread::get_id() == mainThread ? "action on main" : "action elsewhere");
    }
    bool* gone = nullptr;
    // Taken when the screen is built, so the later comparison holds if the screen was made on the
    // main thread.
    std::thread::id mainThread = std::this_thread::get_id();
};

struct RemovalCase {
    const char* name;
    // Builds the chain for `node` on `screen`.
    std::function<gx::FiniteTimeAction*(Screen* screen, Tracked* node)> make;
    std::vector<std::string> log;
    bool screenGone;
    // Set where the call-back stops the actions but leaves the node in the tree.
    bool nodeStays = false;
};

TEST(CallbackAction, RemovingTheNodeOrItsScreenFromItsOwnCallbackIsSafe) {
    // Static, so the lambdas can use it without capturing it and it is still there when the action
    // fires; not const, because the data parameter is a plain void pointer.
    static char why[] = "close screen";
    const std::vector<RemovalCase> cases = {
        {"node removed by a screen call-back",
         [](Screen* s, Tracked*) { return gx::CallFuncN::create(s, GX_CALLN(Screen::removeNode)); },
         {"remove node"},
         false},
        {"node removes itself",
         [](Screen*, Tracked* n) { return gx::CallFunc::create(n, GX_CALL(Tracked::removeMe)); },
         {"remove me"},
         false},
        {"screen closes itself",
         [](Screen* s, Tracked*) { return gx::CallFuncND::create(s, GX_CALLND(Screen::close), why); },
         {"close screen"},
         true},
        {"remove self", [](Screen*, Tracked*) { return gx::RemoveSelf::create(); }, {}, false},
        {"stop all from inside",
         [](Screen* s, Tracked*) { return gx::CallFuncN::create(s, GX_CALLN(Screen::stopAll)); },
         {"stop all"},
         false,
         true},
    };
    for (const RemovalCase& c : cases) {
        zrtest::World world;
        gx::Scene* scene = world.runScene();
        // Counted after the scene exists, so the difference at the end covers just what this case
        // made.
        long before = gx::Ref::liveCount();
        bool screenGone = false, nodeGone = false;
        g_log.clear();
        {
            Screen* screen = Screen::make(&screenGone);
            Tracked* node = Tracked::make(&nodeGone);
            screen->addChild(node);
            scene->addChild(screen);
            // What follows the call-back must not run once the chain is stopped.
            node->runAction(
                gx::Sequence::create({gx::MoveBy::create(0.1f, gx::Point(10, 0)), c.make(screen, node),
                                      gx::MoveBy::create(0.1f, gx::Point(10, 0)),
                                      gx::CallFunc::create(screen, GX_CALL(Screen::after))}));
            // A second, endless action: if the removal stopped just the chain, this one could go
            // on and keep the node alive.
            node->runAction(gx::RepeatForever::create(gx::RotateBy::create(0.05f, 10)));
        }
        // The chain lasts 0.1 + 0 + 0.1 = 0.2 s, so the later call would be logged within this
        // step if the call-back had not stopped the sequence.
        world.step(1.0f); // one long step runs the whole chain at once
        EXPECT_EQ(g_log, c.log) << c.name;
        world.step();
        EXPECT_EQ(nodeGone, !c.nodeStays) << c.name;
        EXPECT_EQ(screenGone, c.screenGone) << c.name;
        // Removes what some cases leave behind, a screen that stayed open or a node that was
        // merely stopped, so both flags can be expected and the count returns to its start.
        scene->removeAllChildren();
        world.step();
        EXPECT_TRUE(nodeGone && screenGone) << c.name;
        EXPECT_EQ(gx::Ref::liveCount(), before) << c.name << ": something was kept alive";
    }
}

TEST(CallbackAction, RemoveSelfWithoutCleanupKeepsTheChainForWhenTheNodeComesBack) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    bool screenGone = false, nodeGone = false;
    Screen* screen = Screen::make(&screenGone);
    Tracked* node = Tracked::make(&nodeGone);
    scene->addChild(screen);
    screen->addChild(node);
    node->runAction(
        gx::Sequence::create({gx::RemoveSelf::create(false), gx::MoveBy::create(0.5f, gx::Point(50, 0)),
                              gx::CallFunc::create(screen, GX_CALL(Screen::after))}));
    g_log.clear();
    world.step();
    EXPECT_EQ(node->getParent(), nullptr);
    // Read after the step, since the move may already have begun in it; what matters is that the
    // next second adds nothing.
    gx::Point removedAt = node->getPosition();
    world.advance(1);
    // Off the running scene its actions wait; the action manager holds it meanwhile.
    EXPECT_FALSE(nodeGone);
    EXPECT_EQ(node->getPosition(), removedAt);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    screen->addChild(node);
    // The move's full length, which is enough to finish whatever part of it is left.
    world.advance(0.5f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(node->getPosition(), gx::Point(50, 0));
    node->removeFromParent();
    world.step();
    EXPECT_TRUE(nodeGone);
}

struct Holder : gx::Ref {
    explicit Holder(bool* gone) : gone(gone) {}
    ~Holder() override { *gone = true; }
    void call() { calls++; }
    bool* gone;
    int calls = 0;
};

TEST(CallbackAction, CallTargetsLiveAsLongAsTheirActions) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    bool gone = false;
    auto* holder = new Holder(&gone);
    gx::Node* node = gx::Node::create();
    scene->addChild(node);
    auto* call = gx::CallFunc::create(holder, GX_CALL(Holder::call));
    EXPECT_EQ(holder->retainCount(), 2u);
    node->runAction(gx::Sequence::create({gx::DelayTime::create(0.5f), call}));
    holder->release(); // the action's reference is the last one
    // 0.25 s is before the call at 0.5 s; the further 0.3 s makes 0.55 and passes it.
    world.advance(0.25f);
    EXPECT_FALSE(gone);
    world.advance(0.3f);
    EXPECT_TRUE(gone); // called, then released with its action
    // An action made and never run goes with the frame's pool, and its target with it.
    bool gone2 = false;
    auto* other = new Holder(&gone2);
    gx::CallFunc::create(other, GX_CALL(Holder::call));
    other->release();
    EXPECT_FALSE(gone2);
    world.step();
    EXPECT_TRUE(gone2);
}

TEST(CallbackAction, RepeatForeverEndsWithItsNodesCleanup) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    long before = gx::Ref::liveCount();
    bool gone = false;
    Tracked* node = Tracked::make(&gone);
    scene->addChild(node);
    node->runAction(gx::RepeatForever::create(
        gx::Sequence::create({gx::MoveBy::create(0.2f, gx::Point(10, 0)), gx::FadeOut::create(0.2f),
                              gx::MoveBy::create(0.2f, gx::Point(-10, 0)), gx::FadeIn::create(0.2f)})));
    // One round takes 4 x 0.2 = 0.8 s, so 2 s is two and a half rounds, and the node still counts
    // one action.
    world.advance(2.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // Taken off without cleanup, it keeps its actions (and the manager keeps it).
    node->retain();
    node->removeFromParentAndCleanup(false);
    // The test's own reference covered the removal; giving it back leaves the node to the action
    // manager.
    node->release();
    world.advance(0.1f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    scene->addChild(node);
    // This removal cleans up, which ends the endless action and with it the last hold on the node.
    node->removeFromParent();
    world.step();
    EXPECT_TRUE(gone);
    EXPECT_EQ(gx::Ref::liveCount(), before);
}

TEST(CallbackAction, TagsFindAndStopActionsAndTheCountFollows) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    gx::Node* node = gx::Node::create();
    scene->addChild(node);
    gx::Action* move = gx::MoveBy::create(0.5f, gx::Point(50, 0));
    gx::Action* blink = gx::Blink::create(1, 2);
    gx::Action* spin = gx::RepeatForever::create(gx::RotateBy::create(1, 360));
    move->setTag(1);
    blink->setTag(2);
    spin->setTag(3);
    node->runAction(move);
    node->runAction(blink);
    node->runAction(spin);
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(2), blink);
    world.advance(0.1f);
    EXPECT_FALSE(node->isVisible()); // blinking
    node->stopActionByTag(2);
    EXPECT_TRUE(node->isVisible()); // a stopped blink puts the node back as it was
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    world.advance(0.5f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u); // the move ended
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getActionByTag(3), spin);
    node->stopAction(spin);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Read after the stop; half a second more at 360 degrees a second would turn the node by 180
    // if the spin still ran.
    float rotation = node->getRotation();
    world.advance(0.5f);
    EXPECT_EQ(node->getRotation(), rotation);
}

TEST(CallbackAction, CallsRunOnTheMainThreadAfterTimersInTheFrame) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Screen* screen = Screen::make(nullptr);
    scene->addChild(screen);
    screen->schedule(GX_TIMER(Screen::tick));
    // The call takes no time, yet the endless repeat makes it once per step, not in an unbounded
    // loop.
    screen->runAction(gx::RepeatForever::create(gx::CallFuncN::create(screen, GX_CALLN(Screen::fromAction))));
    g_log.clear();
    world.step();
    world.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"timer", "action on main", "timer", "action on main"}));
    // The endless action runs on the screen and also holds it as its call target, so without this
    // cleanup the screen would keep itself alive.
    screen->removeFromParent();
    world.step();
}

} // namespace
