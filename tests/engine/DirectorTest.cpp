/*
 * Runs scene changes through a simulated world one step at a time and checks when each takes
 * effect and in what order scenes exit and enter. Scenes write their enters and exits to a shared
 * log, so a test that reads the log clears it first. Requests to the director are queued by a call
 * and carried out by the next step, so the tests look both before and after stepping. The
 * remaining tests check the scaling arithmetic of the view and an observer removed in the middle
 * of a post.
 */
#include "World.h"

#include "gx/core/NotificationCenter.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/TransitionFade.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

struct NamedScene : gx::Scene {
    static NamedScene* make(const std::string& name) {
        auto* s = new NamedScene();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    // Enter is logged before the base class runs and exit after it, so a pair of entries encloses
    // the base class's work.
    void onEnter() override {
        g_log.push_back("enter " + getName());
        gx::Scene::onEnter();
    }
    void onExit() override {
        gx::Scene::onExit();
        g_log.push_back("exit " + getName());
    }
};

gx::Director* director() {
    return gx::Director::getInstance();
}

TEST(Director, ReplaceTakesEffectNextFrameOldExitsBeforeNewEnters) {
    zrtest::World world;
    g_log.clear();
    NamedScene* a = NamedScene::make("a");
    world.runScene(a);
    NamedScene* b = NamedScene::make("b");
    director()->replaceScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    world.step();
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
}

TEST(Director, FadeSwapsHalfWayAndHandsOverWithoutEnteringTwice) {
    zrtest::World world;
    g_log.clear();
    world.runScene(NamedScene::make("logo"));
    NamedScene* title = NamedScene::make("title");
    // One second in all: the cover closes during the first half and opens during the second, with
    // the swap of scenes between them.
    director()->replaceScene(gx::TransitionFade::create(1.0f, title));
    world.step();
    auto* fade = dynamic_cast<gx::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    world.advance(0.25f);
    // A quarter second is half of the closing phase, so the cover stands near 255 / 2; the
    // tolerance allows for whole frames.
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter logo"}));
    world.advance(0.3f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter logo", "exit logo", "enter title"}));
    // The total is now 1.05 s, past the end of the fade; the extra step lets the director put the
    // title itself in place. The log must not grow, as the title entered at the half-way swap.
    world.advance(0.5f);
    world.step();
    EXPECT_EQ(director()->getRunningScene(), title);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter logo", "exit logo", "enter title"}));
    EXPECT_TRUE(title->isRunning());
}

TEST(Director, PushPopAndEnd) {
    zrtest::World world;
    g_log.clear();
    NamedScene* a = NamedScene::make("a");
    world.runScene(a);
    director()->pushScene(NamedScene::make("b"));
    world.step();
    EXPECT_EQ(director()->getSceneCount(), 2u);
    // The scene below stayed on the stack but had exited, so popping makes it enter a second time.
    director()->popScene();
    world.step();
    EXPECT_EQ(director()->getRunningScene(), a);
    director()->end();
    EXPECT_FALSE(director()->hasEnded());
    world.step();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter a", "exit a"}));
}

TEST(Director, StoppedAnimationRunsNoTimers) {
    zrtest::World world;
    struct T : gx::Node {
        void tick(float) { ticks++; }
        int ticks = 0;
    };
    gx::Scene* scene = world.runScene();
    auto* t = new T();
    t->autorelease();
    scene->addChild(t);
    t->schedule(GX_TIMER(T::tick));
    director()->stopAnimation();
    world.advance(1.0f);
    EXPECT_EQ(t->ticks, 0);
    director()->startAnimation();
    world.step();
    // One tick, not more: the second that passed while stopped is not made up for.
    EXPECT_EQ(t->ticks, 1);
}

struct Res {
    float fw, fh;
    gx::ResolutionPolicy policy;
    float scaleX, scaleY;
    gx::Rect viewport;
};

TEST(GLView, DesignResolutionPolicies) {
    // ShowAll takes the smaller of the two ratios and centres the rest. For 480x854 they are
    // 480/640 = 0.75 and 854/960 = 0.89, so the height used is 960 * 0.75 = 720 and the margin
    // (854 - 720) / 2 = 67.
    const Res cases[] = {
        {480, 800, gx::ResolutionPolicy::ExactFit, 0.75f, 800.0f / 960, {0, 0, 480, 800}},
        {480, 854, gx::ResolutionPolicy::ShowAll, 0.75f, 0.75f, {0, 67, 480, 720}},
        {720, 1280, gx::ResolutionPolicy::ShowAll, 1.125f, 1.125f, {0, 100, 720, 1080}},
        {1080, 1920, gx::ResolutionPolicy::ShowAll, 1.6875f, 1.6875f, {0, 150, 1080, 1620}},
        {960, 960, gx::ResolutionPolicy::ShowAll, 1.0f, 1.0f, {160, 0, 640, 960}},
    };
    for (const Res& c : cases) {
        gx::GLView view;
        view.setFrameSize(c.fw, c.fh);
        view.setDesignResolutionSize(640, 960, c.policy);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX) << c.fw << "x" << c.fh;
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY) << c.fw << "x" << c.fh;
        EXPECT_EQ(view.getViewPortRect(), c.viewport) << c.fw << "x" << c.fh;
        // The design centre maps to the frame centre, and back.
        gx::Point centre = view.convertFrameToDesign(gx::Point(c.fw / 2, c.fh / 2));
        EXPECT_TRUE(centre.fuzzyEquals(gx::Point(320, 480), 1e-3f)) << centre;
    }
}

TEST(NotificationCenter, ObserverRemovedDuringPostGetsNothingMore) {
    // Whichever observer is called first removes the other, so the test does not depend on the
    // order of delivery.
    struct O : gx::Ref {
        void seen(gx::Ref*) {
            count++;
            gx::NotificationCenter::getInstance()->removeAllObservers(other);
        }
        int count = 0;
        O* other = nullptr;
    };
    O a, b;
    a.other = &b;
    b.other = &a;
    auto* nc = gx::NotificationCenter::getInstance();
    nc->addObserver(&a, GX_CALLO(O::seen), "event_come_to_foreground");
    nc->addObserver(&b, GX_CALLO(O::seen), "event_come_to_foreground");
    nc->postNotification("event_come_to_foreground");
    EXPECT_EQ(a.count + b.count, 1);
    // The observer that was called is still registered, and the centre outlives these two stack
    // objects.
    nc->removeAllObservers();
    EXPECT_EQ(nc->observerCount("event_come_to_foreground"), 0u);
}

} // namespace
