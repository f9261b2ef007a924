/*
 * Checks the scene node basics: enter and exit order, sibling order, timers, coordinate spaces,
 * cascading colour and opacity, and the tree queries used by other tests. Small node subclasses
 * record what the engine calls on them, and the tests compare those records after changing the
 * tree or advancing time. Tests that need a running scene build a world first; the others work on
 * loose nodes and end with a zero-length director step.
 */
#include "SceneQuery.h"
#include "World.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shared by the traced nodes and kept between tests, so a test has to clear it before it builds
// its tree.
std::vector<std::string> g_events;

// Records its own name before the base onEnter and after the base onExit. The base calls pass the
// event on to the children, so the list shows parents entering first and leaving last.
struct Traced : gx::Node {
    static Traced* make(const std::string& name) {
        auto* n = new Traced();
        n->setName(name);
        n->autorelease();
        return n;
    }
    void onEnter() override {
        g_events.push_back("enter " + getName());
        gx::Node::onEnter();
    }
    void onExit() override {
        gx::Node::onExit();
        g_events.push_back("exit " + getName());
    }
};

TEST(Node, EnterParentFirstExitChildrenFirst) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    g_events.clear();
    Traced* a = Traced::make("a");
    Traced* b = Traced::make("b");
    Traced* c = Traced::make("c");
    a->addChild(b);
    b->addChild(c);
    scene->addChild(a);
    a->removeFromParent();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"enter a", "enter b", "enter c", "exit c", "exit b", "exit a"}));
    EXPECT_FALSE(c->isRunning());
}

TEST(Node, EqualZOrdersKeepInsertionOrder) {
    gx::Node* parent = gx::Node::create();
    std::vector<gx::Node*> made;
    // Sorted by z these give tag 3 (z -1), then 1 and 4 (z 0), then 0, 2 and 5 (z 1), with equal
    // values in the order they were added.
    const int zs[] = {1, 0, 1, -1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        gx::Node* n = gx::Node::create();
        n->setTag(i);
        parent->addChild(n, zs[i]);
    }
    std::vector<int> order;
    for (gx::Node* n : parent->getChildren())
        order.push_back(n->getTag());
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2, 5}));
    parent->reorderChild(parent->getChildByTag(0), 1); // moves behind the other z=1 nodes
    order.clear();
    for (gx::Node* n : parent->getChildren())
        order.push_back(n->getTag());
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 2, 5, 0}));
    gx::Director::getInstance()->step(0);
}

struct Ticker : gx::Node {
    static Ticker* make() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    void tick(float dt) {
        ticks++;
        last = dt;
    }
    int ticks = 0;
    float last = 0;
};

TEST(Node, PauseStopsOnlyThatNodesTimers) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Ticker* paused = Ticker::make();
    scene->addChild(paused);
    paused->schedule(GX_TIMER(Ticker::tick), 0.1f);
    paused->pauseSchedulerAndActions();
    Ticker* later = Ticker::make();
    scene->addChild(later);
    later->schedule(GX_TIMER(Ticker::tick), 0.1f);

    world.advance(1.0f);
    EXPECT_EQ(paused->ticks, 0);
    // A 0.1 s timer is due about ten times in 1 s; the lower bound leaves room for frames that do
    // not land on the interval.
    EXPECT_GE(later->ticks, 9);
    paused->resumeSchedulerAndActions();
    world.advance(0.5f);
    EXPECT_GE(paused->ticks, 4);
}

TEST(Node, TimersWaitUntilTheNodeIsInTheRunningScene) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Ticker* t = Ticker::make();
    gx::RefGuard keep(t); // still read after it leaves the tree
    // An interval of zero fires once per step, which is why a single step below must give exactly
    // one tick.
    t->schedule(GX_TIMER(Ticker::tick), 0.0f);
    world.advance(0.5f);
    EXPECT_EQ(t->ticks, 0);
    scene->addChild(t);
    world.step();
    EXPECT_EQ(t->ticks, 1);
    t->removeFromParentAndCleanup(true);
    world.step();
    EXPECT_EQ(t->ticks, 1);
    EXPECT_FALSE(t->isScheduled(GX_TIMER(Ticker::tick)));
}

TEST(Node, SpacesAndBoundingBox) {
    gx::Node* parent = gx::Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    gx::Node* child = gx::Node::create();
    child->setContentSize(gx::Size(10, 20));
    child->setAnchorPoint(gx::Point(0.5f, 0.5f));
    child->setPosition(5, 5);
    parent->addChild(child);

    // Position (5, 5) less half of the 10 x 20 size gives the corner (0, -5). The parent's scale
    // plays no part, as the box is in parent space.
    EXPECT_EQ(child->boundingBox(), gx::Rect(0, -5, 10, 20));
    gx::Point world = child->convertToWorldSpace(gx::Point(0, 0));
    // The corner (0, -5) is doubled by the parent's scale and moved by (100, 200), giving (100,
    // 190). The anchor at (5, 5) lands on (110, 210) in the same way.
    EXPECT_TRUE(world.fuzzyEquals(gx::Point(100, 190), 1e-4f)) << world;
    gx::Point back = child->convertToNodeSpace(world);
    EXPECT_TRUE(back.fuzzyEquals(gx::Point(0, 0), 1e-4f)) << back;
    EXPECT_TRUE(child->convertToNodeSpaceAR(gx::Point(110, 210)).fuzzyEquals(gx::Point(0, 0), 1e-4f));

    child->setRotation(90); // clockwise: local +x points down in the parent
    // The point (10, 10) lies (5, 0) from the anchor at (5, 10). A clockwise quarter turn makes
    // that (0, -5), and adding the position (5, 5) gives (5, 0).
    gx::Point tip = child->nodeToParentTransform().apply(gx::Point(10, 10));
    EXPECT_TRUE(tip.fuzzyEquals(gx::Point(5, 0), 1e-4f)) << tip;
    gx::Director::getInstance()->step(0);
}

TEST(Node, OpacityAndColourCascadeOnlyWhenAsked) {
    gx::Node* parent = gx::Node::create();
    gx::Node* child = gx::Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(gx::Color3B(255, 0, 128));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), gx::Color3B(255, 0, 128));
    gx::Director::getInstance()->step(0);
}

TEST(SceneQuery, DumpAndFind) {
    gx::Node* root = gx::Node::create();
    gx::Layer* layer = gx::Layer::create();
    layer->setTag(7);
    root->addChild(layer);
    layer->addChild(gx::Node::create());
    layer->setVisible(false);
    EXPECT_EQ(zrtest::findByTag(root, 7), layer);
    EXPECT_EQ(zrtest::findNodes<gx::Layer>(root).size(), 1u);
    std::string dump = zrtest::dumpTree(root);
    // The leading line break and the spaces are part of the match: they prove that the layer sits
    // one level below the root and its child two.
    EXPECT_NE(dump.find("\n  Layer tag=7 pos=(0, 0) size=640x960 hidden\n    Node"), std::string::npos)
        << dump;
    gx::Director::getInstance()->step(0);
}

} // namespace
