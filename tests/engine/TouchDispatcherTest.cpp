/*
 * Checks which handlers hear a touch, in what order, and what happens when handlers or scenes
 * change in the middle of one. Probes registered with the one shared dispatcher write what they
 * hear into a log, which is compared with the expected sequence. Targeted handlers are asked
 * first, lowest priority number first; one that claims a touch at "began" gets the rest of it, and
 * if it also swallows, nobody further down hears of it. Standard handlers come last and get sets
 * of touches. The dispatcher outlives the probes, so tests take their handlers off before the
 * probes die.
 */
#include "TouchInput.h"
#include "World.h"

#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/TransitionFade.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A handler that writes what it hears into a shared log and claims touches
// when told to. `hook` runs inside each callback, before it returns.
struct Probe : gx::TouchHandler {
    Probe(std::string n, Log& l, bool claim = true) : name(std::move(n)), log(l), claims(claim) {}

    // `claims` is read after the hook has run, so a hook can decide the answer for the very touch
    // being offered.
    bool onTouchBegan(gx::Touch* t) override {
        note("began", t);
        return claims;
    }
    void onTouchMoved(gx::Touch* t) override { note("moved", t); }
    void onTouchEnded(gx::Touch* t) override { note("ended", t); }
    void onTouchCancelled(gx::Touch* t) override { note("cancelled", t); }
    void onTouchesBegan(const gx::TouchSet& s) override { noteSet("began", s); }
    void onTouchesMoved(const gx::TouchSet& s) override { noteSet("moved", s); }
    void onTouchesEnded(const gx::TouchSet& s) override { noteSet("ended", s); }
    void onTouchesCancelled(const gx::TouchSet& s) override { noteSet("cancelled", s); }

    // The id is left out when it is 0, so tests with a single finger read "p began" and the others
    // "p began #3". The hook gets the bare event name, without probe name or id.
    void note(const char* what, gx::Touch* t) {
        log.push_back(name + " " + what + (t->getId() ? " #" + std::to_string(t->getId()) : ""));
        if (hook)
            hook(what);
    }
    // Unlike note, this writes the id even when it is 0, hence "std began #0" beside "p0 began".
    void noteSet(const char* what, const gx::TouchSet& s) {
        std::string ids;
        for (gx::Touch* t : s)
            ids += " #" + std::to_string(t->getId());
        log.push_back(name + " " + what + ids);
        if (hook)
            hook(what);
    }

    std::string name;
    Log& log;
    bool claims;
    std::function<void(const std::string&)> hook;
};

gx::TouchDispatcher* dispatcher() {
    return gx::TouchDispatcher::getInstance();
}

// One press: down, move, up at one place.
void press(const gx::Point& at = gx::Point(100, 100)) {
    zrtest::touchDown(at);
    // zrtest::tap produces no move, as the "began", "ended" logs after a tap show; this step is
    // what makes "moved" appear.
    zrtest::touchMove(at + gx::Point(5, 5));
    zrtest::touchUp(at + gx::Point(5, 5));
}

// `claims` is the handler's answer at "began", while `swallows` is fixed at registration and
// matters only once the handler has claimed.
struct HandlerSetup {
    int priority;
    bool claims;
    bool swallows;
};

struct OrderCase {
    const char* what;
    std::vector<HandlerSetup> handlers; // registered in this order
    Log expected;
};

// GoogleTest finds this by its name and parameter type, and uses it to show the case by its
// description.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.what;
}

class TouchOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TouchOrder, WhoGetsBeganMovedAndEnded) {
    const OrderCase& c = GetParam();
    zrtest::World world;
    world.runScene();
    Log log;
    std::vector<std::unique_ptr<Probe>> probes;
    for (const HandlerSetup& s : c.handlers) {
        // The dispatcher is given raw pointers, so the probes live on the heap: when the vector
        // grows it moves the unique_ptrs, not the probes.
        probes.push_back(std::make_unique<Probe>("p" + std::to_string(s.priority), log, s.claims));
        dispatcher()->addTargetedHandler(probes.back().get(), s.priority, s.swallows);
    }
    Probe standard("std", log);
    dispatcher()->addStandardHandler(&standard, -100); // still after every targeted handler
    press();
    EXPECT_EQ(log, c.expected) << c.what;
    for (auto& p : probes)
        dispatcher()->removeHandler(p.get());
    dispatcher()->removeHandler(&standard);
}

// In the fourth case p-5 claims without swallowing, so p-4 is asked; p-4 would swallow but does
// not claim, so p0 is asked; p0 claims and swallows, so p1 and the standard handler hear nothing.
// Moves and the end then go to p-5 and p0 alone. The tests are named by index because GoogleTest
// does not allow spaces or punctuation in such names.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchOrder,
    ::testing::Values(
        OrderCase{"all claim and swallow: the lowest number alone",
                  {{1, true, true}, {0, true, true}, {-4, true, true}, {-5, true, true}},
                  {"p-5 began", "p-5 moved", "p-5 ended"}},
        OrderCase{"all claim, none swallows: everyone in priority order, then the standard handler",
                  {{0, true, false}, {-5, true, false}, {1, true, false}, {-4, true, false}},
                  {"p-5 began", "p-4 began", "p0 began", "p1 began", "std began #0", "p-5 moved", "p-4 moved",
                   "p0 moved", "p1 moved", "std moved #0", "p-5 ended", "p-4 ended", "p0 ended", "p1 ended",
                   "std ended #0"}},
        OrderCase{"an unclaimed touch is offered on; the swallowing claimer keeps it",
                  {{-5, false, true}, {-4, true, true}, {0, true, true}, {1, true, true}},
                  {"p-5 began", "p-4 began", "p-4 moved", "p-4 ended"}},
        OrderCase{"a claimer that does not swallow shares the touch with a later swallowing claimer",
                  {{-5, true, false}, {-4, false, true}, {0, true, true}, {1, true, true}},
                  {"p-5 began", "p-4 began", "p0 began", "p-5 moved", "p0 moved", "p-5 ended", "p0 ended"}},
        OrderCase{"no one claims: only the standard handler sees the moves and the end",
                  {{-5, false, true}, {-4, false, true}, {0, false, false}, {1, false, true}},
                  {"p-5 began", "p-4 began", "p0 began", "p1 began", "std began #0", "std moved #0",
                   "std ended #0"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return "Case" + std::to_string(info.index); });

// `first` does not claim, so had it been asked first its "began" would be in the log before the
// touch passed on to `second`.
TEST(TouchDispatcher, LaterRegistrationAtEqualPriorityIsAskedFirst) {
    zrtest::World world;
    world.runScene();
    Log log;
    Probe first("first", log, false), second("second", log, true);
    dispatcher()->addTargetedHandler(&first, 0, true);
    dispatcher()->addTargetedHandler(&second, 0, true);
    press();
    EXPECT_EQ(log, (Log{"second began", "second moved", "second ended"}));
    dispatcher()->removeAllHandlers();
}

// `a` comes before `b` and claims without swallowing, so `b` normally hears everything after it.
// Once removed, `b` misses even the event being dispatched: removed in "moved", it has already
// claimed the touch but gets neither that move nor the end, and no "cancelled" either.
TEST(TouchDispatcher, HandlerRemovedWhileDispatchingGetsNothingMore) {
    struct Case {
        const char* removedIn; // the callback of `a` that removes `b`
        Log expected;
    };
    const Case cases[] = {
        {"began", {"a began", "a moved", "a ended"}},
        {"moved", {"a began", "b began", "a moved", "a ended"}},
        {"ended", {"a began", "b began", "a moved", "b moved", "a ended"}},
    };
    for (const Case& c : cases) {
        zrtest::World world;
        world.runScene();
        Log log;
        Probe a("a", log), b("b", log);
        // Removes `b` from inside the callback of `a`, while the dispatcher is still partway
        // through its handlers.
        a.hook = [&](const std::string& what) {
            if (what == c.removedIn)
                dispatcher()->removeHandler(&b);
        };
        dispatcher()->addTargetedHandler(&a, -5, false);
        dispatcher()->addTargetedHandler(&b, 0, true);
        press();
        EXPECT_EQ(log, c.expected) << "removed in " << c.removedIn;
        EXPECT_FALSE(dispatcher()->isRegistered(&b));
        dispatcher()->removeAllHandlers();
    }
}

// The move during which the claim changes hands is not repeated for the new owner: `b` first hears
// the second move. If `b` is not registered, the hand-over returns false but the claim of `a` is
// gone all the same, so the rest of the touch reaches nobody.
TEST(TouchDispatcher, AClaimHandedOverMovesTheRestOfTheTouch) {
    struct Case {
        const char* name;
        bool targetRegistered;
        Log expected;
    };
    const Case cases[] = {
        {"to a registered handler", true, {"a began", "a moved", "b moved", "b ended"}},
        {"to one that is not registered", false, {"a began", "a moved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zrtest::World world;
        world.runScene();
        Log log;
        Probe a("a", log), b("b", log, false);
        // `a` swallows what it claims; on its first move it leaves and hands
        // the touch to `b`, which never claimed it.
        a.hook = [&](const std::string& what) {
            if (what != "moved")
                return;
            // There is one finger down, so the front entry is the touch being moved.
            gx::Touch* t = dispatcher()->getTouches().front();
            EXPECT_TRUE(dispatcher()->hasClaimed(&a, t));
            EXPECT_EQ(dispatcher()->handOverTouch(t, &a, &b), c.targetRegistered);
            EXPECT_FALSE(dispatcher()->hasClaimed(&a, t));
            EXPECT_EQ(dispatcher()->hasClaimed(&b, t), c.targetRegistered);
            EXPECT_FALSE(dispatcher()->handOverTouch(t, &a, &b)); // nothing left to hand
            // Comes after the hand-over, when `a` no longer owns the touch, so its removal takes
            // nothing away from `b`.
            dispatcher()->removeHandler(&a);
        };
        dispatcher()->addTargetedHandler(&a, -5, true);
        if (c.targetRegistered)
            dispatcher()->addTargetedHandler(&b, 0, false);
        zrtest::touchDown(gx::Point(100, 100));
        zrtest::touchMove(gx::Point(100, 120));
        zrtest::touchMove(gx::Point(100, 140));
        zrtest::touchUp(gx::Point(100, 140));
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(dispatcher()->getTouchCount(), 0u);
        dispatcher()->removeAllHandlers();
    }
}

// Priority -10 would put `late` ahead of `a`, but it was not there when the pass began. It misses
// the first touch completely, including the move and the end, because it never claimed it. On the
// second press it claims and swallows, so `a` is not asked.
TEST(TouchDispatcher, HandlerAddedWhileDispatchingWaitsForTheNextTouch) {
    zrtest::World world;
    world.runScene();
    Log log;
    Probe a("a", log, false), late("late", log);
    a.hook = [&](const std::string& what) {
        if (what == "began" && !dispatcher()->isRegistered(&late))
            dispatcher()->addTargetedHandler(&late, -10, true);
    };
    dispatcher()->addTargetedHandler(&a, 0, true);
    press();
    // `a` does not claim, so it gets no move or end.
    EXPECT_EQ(log, (Log{"a began"}));
    EXPECT_TRUE(dispatcher()->isRegistered(&late));
    log.clear();
    press();
    EXPECT_EQ(log, (Log{"late began", "late moved", "late ended"}));
    dispatcher()->removeAllHandlers();
}

// A screen that removes itself from its own touch handler, as screens do.
struct SelfRemovingLayer : gx::Layer {
    struct Watch {
        bool destroyed = false;
        bool aliveAfterRemoval = false;
    };
    // The watch is set before anything else can use it, because both the destructor and the touch
    // callback write through it. autorelease gives the first reference to the pool, so the caller
    // must add the layer to a parent before the next step.
    static SelfRemovingLayer* make(Watch* watch) {
        auto* l = new SelfRemovingLayer();
        l->init();
        l->m_watch = watch;
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    ~SelfRemovingLayer() override { m_watch->destroyed = true; }
    // Removal from the parent drops the reference held by the scene, and members are still used
    // afterwards. That works only if the dispatcher holds a reference of its own during the
    // callback.
    bool onTouchBegan(gx::Touch*) override {
        removeFromParent();
        // Reads the flag that the destructor sets, to show that the layer is still alive at this
        // point.
        m_watch->aliveAfterRemoval = !m_watch->destroyed;
        return true;
    }
    Watch* m_watch = nullptr;
};

TEST(TouchDispatcher, RefHandlerIsKeptAliveThroughTheDispatchThatRemovesIt) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    SelfRemovingLayer::Watch watch;
    auto* layer = SelfRemovingLayer::make(&watch);
    scene->addChild(layer);
    world.step(); // the pool lets go; the scene holds the only reference
    // Confirms the setup: with any other reference left, the layer would survive its removal
    // whether or not the dispatcher kept it.
    ASSERT_EQ(layer->retainCount(), 1u);
    Log log;
    Probe below("below", log);
    dispatcher()->addTargetedHandler(&below, 5, true);
    zrtest::touchDown(gx::Point(50, 50));
    EXPECT_TRUE(watch.aliveAfterRemoval);
    // The dispatcher's hold lasts for the pass and no longer: by the time touchDown returns, the
    // layer has been destroyed.
    EXPECT_TRUE(watch.destroyed);
    // The layer's claim swallowed the touch: the tap that closed it does not
    // fall through to the handler below, not even its end.
    zrtest::touchUp(gx::Point(50, 50));
    EXPECT_EQ(log, Log{});
    // A new touch is no longer covered by the old claim, so it reaches the handler below.
    zrtest::tap(gx::Point(50, 50));
    EXPECT_EQ(log, (Log{"below began", "below ended"}));
    dispatcher()->removeAllHandlers();
}

// View points have y running down from the top of the frame, design points have y running up in an
// area of 640 by 960. On a 320 by 480 frame the scale is 0.5, so (50, 430) becomes x 50 / 0.5 =
// 100 and y (480 - 430) / 0.5 = 100. On 640 by 1136 the bands are (1136 - 960) / 2 = 88 high, so
// view y 568 becomes 960 - (568 - 88) = 480, and view y 88 is the top edge, 960.
TEST(TouchDispatcher, LocationsInViewAndDesignPoints) {
    struct Case {
        float frameW, frameH;
        gx::Point view;
        gx::Point design;
    };
    // Show-all on a taller frame leaves bands above and below the design area.
    const Case cases[] = {
        {640, 960, {0, 0}, {0, 960}},      {640, 960, {100, 860}, {100, 100}},
        {320, 480, {50, 430}, {100, 100}}, {640, 1136, {320, 568}, {320, 480}},
        {640, 1136, {0, 88}, {0, 960}},
    };
    for (const Case& c : cases) {
        zrtest::World world;
        gx::Director::getInstance()->getOpenGLView()->setFrameSize(c.frameW, c.frameH);
        world.runScene();
        Log log;
        Probe p("p", log);
        // Copied out inside the hook, because the touch is no longer tracked once the finger is up
        // and the checks come after that.
        gx::Point began, startView, previous, now, delta;
        p.hook = [&](const std::string& what) {
            gx::TouchSet touches = dispatcher()->getTouches();
            ASSERT_EQ(touches.size(), 1u);
            gx::Touch* t = touches[0];
            if (what == "began")
                began = t->getLocation();
            if (what == "moved") {
                startView = t->getStartLocationInView();
                previous = t->getPreviousLocation();
                now = t->getLocation();
                delta = t->getDelta();
            }
        };
        dispatcher()->addTargetedHandler(&p, 0, true);
        zrtest::touchDownInView(c.view);
        // Starts from a view point but moves in design points, so previous, current and delta all
        // depend on the down point having been converted correctly.
        zrtest::touchMove(c.design + gx::Point(10, -20));
        zrtest::touchUp(c.design);
        EXPECT_TRUE(began.fuzzyEquals(c.design, 0.01f)) << c.frameW << "x" << c.frameH << " " << began;
        // The start stays at the place of the press even though it is read during a move.
        EXPECT_TRUE(startView.fuzzyEquals(c.view, 0.01f)) << startView;
        EXPECT_TRUE(previous.fuzzyEquals(c.design, 0.01f)) << previous;
        EXPECT_TRUE(now.fuzzyEquals(c.design + gx::Point(10, -20), 0.01f)) << now;
        EXPECT_TRUE(delta.fuzzyEquals(gx::Point(10, -20), 0.01f)) << delta;
        EXPECT_EQ(dispatcher()->getTouchCount(), 0u);
        dispatcher()->removeAllHandlers();
    }
}

TEST(TouchDispatcher, SeveralFingersAreTrackedByIdAndClaimedApart) {
    zrtest::World world;
    world.runScene();
    Log log;
    Probe claimer("claimer", log), standard("std", log);
    int begun = 0;
    // Claims only the first finger it is offered.
    claimer.hook = [&](const std::string& what) {
        // Reads as claims = (++begun == 1): true for finger 1, false for finger 2. Probe returns
        // `claims` after the hook, so the new value already applies to this touch.
        if (what == "began")
            claimer.claims = ++begun == 1;
    };
    dispatcher()->addTargetedHandler(&claimer, 0, true);
    dispatcher()->addStandardHandler(&standard, 0);

    zrtest::touchDown(gx::Point(10, 10), 1);
    zrtest::touchDown(gx::Point(300, 300), 2);
    EXPECT_EQ(dispatcher()->getTouchCount(), 2u);
    // Both fingers move in one event, given in view coordinates: y 940 is design y 960 - 940 = 20,
    // and 650 is 310. The claimer must get finger 1 alone and the standard handler a set with
    // finger 2 alone.
    dispatcher()->queueTouches(gx::TouchPhase::Moved, {{1, 20, 940}, {2, 310, 650}});
    // Queued touches are delivered when a frame is stepped.
    world.step();
    zrtest::touchUp(gx::Point(20, 20), 1);
    EXPECT_EQ(dispatcher()->getTouchCount(), 1u);
    zrtest::touchUp(gx::Point(310, 310), 2);
    EXPECT_EQ(dispatcher()->getTouchCount(), 0u);
    EXPECT_EQ(log, (Log{"claimer began #1", "claimer began #2", "std began #2", "claimer moved #1",
                        "std moved #2", "claimer ended #1", "std ended #2"}));
    dispatcher()->removeAllHandlers();
}

// A second press with id 3 while the first is still down means the end of the first was lost. The
// old touch is cancelled before the new one begins, so the handler sees each "began" closed by a
// "cancelled" or an "ended", and no touch stays counted.
TEST(TouchDispatcher, FingerIdReusedWhileDownCancelsTheLostTouchFirst) {
    zrtest::World world;
    world.runScene();
    Log log;
    Probe p("p", log);
    dispatcher()->addTargetedHandler(&p, 0, true);
    zrtest::touchDown(gx::Point(10, 10), 3);
    zrtest::touchDown(gx::Point(50, 50), 3);
    zrtest::touchUp(gx::Point(50, 50), 3);
    EXPECT_EQ(log, (Log{"p began #3", "p cancelled #3", "p began #3", "p ended #3"}));
    EXPECT_EQ(dispatcher()->getTouchCount(), 0u);
    dispatcher()->removeAllHandlers();
}

TEST(TouchDispatcher, TouchesAreIgnoredDuringATransitionAndHeldOnesCancelled) {
    zrtest::World world;
    world.runScene();
    Log log;
    Probe p("p", log);
    dispatcher()->addTargetedHandler(&p, 0, true);
    // This finger is still down when the scenes change, so it is the one to be cancelled.
    zrtest::touchDown(gx::Point(10, 10), 1);
    gx::Director::getInstance()->replaceScene(gx::TransitionFade::create(1.0f, gx::Scene::create()));
    // The replacement takes effect during this step, after which the transition is the running
    // scene.
    world.step();
    ASSERT_NE(dynamic_cast<gx::TransitionScene*>(gx::Director::getInstance()->getRunningScene()), nullptr);
    // Finger 2 begins during the transition and is dropped from the start; finger 1 was cancelled,
    // so its later move and end reach nobody.
    zrtest::touchDown(gx::Point(20, 20), 2);
    zrtest::touchMove(gx::Point(30, 30), 1);
    zrtest::touchUp(gx::Point(30, 30), 1);
    zrtest::touchUp(gx::Point(20, 20), 2);
    EXPECT_EQ(log, (Log{"p began #1", "p cancelled #1"}));
    EXPECT_EQ(dispatcher()->getTouchCount(), 0u);
    // Goes just past the fade's duration of 1.0, so the new scene is running and touches count
    // again. The handler stayed registered throughout.
    world.advance(1.1f);
    ASSERT_EQ(dynamic_cast<gx::TransitionScene*>(gx::Director::getInstance()->getRunningScene()), nullptr);
    zrtest::tap(gx::Point(20, 20), 4);
    EXPECT_EQ(log, (Log{"p began #1", "p cancelled #1", "p began #4", "p ended #4"}));
    dispatcher()->removeAllHandlers();
}

TEST(TouchDispatcher, ResetDropsHandlersTouchesAndQueuedEvents) {
    Log log;
    // Declared outside both worlds, so the same probe can be registered again in the second one.
    Probe p("p", log);
    {
        zrtest::World world;
        world.runScene();
        dispatcher()->addTargetedHandler(&p, 0, true);
        zrtest::touchDown(gx::Point(10, 10));
        // Queued but not stepped, so it is still waiting when the world ends. View y 950 is design
        // y 10, the place of the press.
        dispatcher()->queueTouch(gx::TouchPhase::Ended, 0, 10, 950);
    }
    // No test code removed the handler; the end of the first world did.
    EXPECT_FALSE(dispatcher()->isRegistered(&p));
    EXPECT_EQ(dispatcher()->getTouchCount(), 0u);
    zrtest::World world;
    world.runScene();
    dispatcher()->addTargetedHandler(&p, 0, true);
    // Gives a leftover event the chance to be delivered: had it survived, "p ended" could follow
    // in the log.
    world.step();
    EXPECT_EQ(log, Log{"p began"}); // the queued end did not survive the reset
    dispatcher()->removeAllHandlers();
}

} // namespace
