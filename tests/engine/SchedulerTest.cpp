/*
 * Checks when scheduled callbacks run and how long the scheduler holds on to their targets. Tests
 * register member functions on a counting target, move simulated time forward frame by frame, then
 * compare the calls recorded with those expected. Targets are reference counted and the scheduler
 * holds a reference while a timer exists. Tests with a target on the stack therefore unschedule it
 * and step once more before it goes out of scope.
 */
#include "World.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A target that counts its calls. The flag is optional: heap tests pass one to see the
// destruction, stack tests leave it null.
struct Counter : gx::Ref {
    explicit Counter(bool* gone = nullptr) : gone(gone) {}
    ~Counter() override {
        if (gone)
            *gone = true;
    }
    void tick(float dt) { times.push_back(dt); }
    void once(float) { onceCount++; }
    void stopSelf(float) {
        stops++;
        // Unschedules the timer that is firing at this moment, so the scheduler has to cope with
        // removal during its own callback.
        gx::Director::getInstance()->getScheduler()->unschedule(GX_TIMER(Counter::stopSelf), this);
    }
    void addAnother(float) {
        adds++;
        gx::Director::getInstance()->getScheduler()->schedule(GX_TIMER(Counter::tick), this, 0, false);
    }
    bool* gone;
    std::vector<float> times;
    int onceCount = 0, stops = 0, adds = 0;
};

gx::Scheduler* sched() {
    return gx::Director::getInstance()->getScheduler();
}

TEST(Scheduler, OneSecondTimerFiresTenTimesInTenSecondsWithItsElapsedTime) {
    zrtest::World world;
    Counter c;
    sched()->schedule(GX_TIMER(Counter::tick), &c, 1.0f, false);
    world.advance(10.0f);
    // Summed frame times can fall just short of 10 seconds, so one more frame lets the tenth call
    // happen.
    world.step(); // within one frame
    ASSERT_EQ(c.times.size(), 10u);
    float sum = 0;
    for (float t : c.times) {
        // A timer fires on the first frame at or past its interval, so it can be late by up to one
        // frame. The 1e-4 covers rounding.
        EXPECT_NEAR(t, 1.0f, 1.0f / 60 + 1e-4f);
        sum += t;
    }
    EXPECT_NEAR(sum, 10.0f, 1.0f / 60); // the remainder is kept, so no drift
    sched()->unscheduleAllForTarget(&c);
    world.step();
}

TEST(Scheduler, RepeatDelayAndOnce) {
    zrtest::World world;
    Counter c;
    // A repeat count of 2 means three calls in all: at 1.0, 1.5 and 2.0 seconds.
    sched()->schedule(GX_TIMER(Counter::tick), &c, 0.5f, 2, 1.0f, false);
    // A repeat count of 0 gives a single call, on the first frame past 0.25 seconds.
    sched()->schedule(GX_TIMER(Counter::once), &c, 0, 0, 0.25f, false);
    world.advance(0.2f);
    EXPECT_EQ(c.onceCount, 0);
    EXPECT_TRUE(c.times.empty());
    world.advance(0.1f);
    EXPECT_EQ(c.onceCount, 1);
    world.advance(0.75f); // 1.05 s: first fire after the delay
    EXPECT_EQ(c.times.size(), 1u);
    world.advance(2.0f); // then two repeats and no more
    EXPECT_EQ(c.times.size(), 3u);
    EXPECT_EQ(c.onceCount, 1);
    EXPECT_FALSE(sched()->isScheduled(GX_TIMER(Counter::tick), &c));
}

TEST(Scheduler, PlainObjectTargetLivesWhileScheduledAndIsReleasedAfter) {
    zrtest::World world;
    bool gone = false;
    auto* c = new Counter(&gone);
    sched()->schedule(GX_TIMER(Counter::stopSelf), c, 0.1f, false);
    c->release(); // the scheduler's reference is the only one left
    world.advance(0.05f);
    EXPECT_FALSE(gone);
    world.advance(0.1f);
    EXPECT_TRUE(gone); // stopped itself; freed at the end of that frame (c is not read again)
}

// A one-shot handler that unschedules itself, as one-shot handlers often do:
// the scheduler gives its reference back once.
TEST(Scheduler, OneShotTimerThatUnschedulesItselfReleasesItsTargetOnce) {
    zrtest::World world;
    bool gone = false;
    auto* c = new Counter(&gone);
    c->retain(); // the test's own reference besides the creator's
    // The count is 3 while scheduled: creator, test and scheduler. It must return to 2, where a
    // second release by the scheduler would leave 1.
    sched()->schedule(GX_TIMER(Counter::stopSelf), c, 0, 0, 0.1f, false);
    world.advance(0.2f);
    EXPECT_EQ(c->stops, 1);
    EXPECT_FALSE(sched()->isScheduled(GX_TIMER(Counter::stopSelf), c));
    EXPECT_EQ(c->retainCount(), 2u);
    c->release();
    EXPECT_FALSE(gone);
    c->release();
    EXPECT_TRUE(gone);
}

TEST(Scheduler, TimerAddedFromACallbackStartsNextUpdate) {
    zrtest::World world;
    Counter c;
    sched()->scheduleUpdate(&c, GX_TIMER(Counter::addAnother), 0, false);
    // addAnother schedules tick during this update, and tick must wait for the next one even
    // though its interval is 0.
    world.step();
    EXPECT_EQ(c.adds, 1);
    EXPECT_TRUE(c.times.empty());
    world.step();
    EXPECT_EQ(c.times.size(), 1u);
    sched()->unscheduleAllForTarget(&c);
    world.step();
}

TEST(Scheduler, UpdatesRunByPriority) {
    zrtest::World world;
    // Static because the member functions of a local struct can't use the automatic variables
    // around it. It outlives the test body, hence the clear.
    static std::vector<int> order;
    order.clear();
    struct P : gx::Ref {
        explicit P(int id) : id(id) {}
        void up(float) { order.push_back(id); }
        int id;
    };
    P a(1), b(2), c(3);
    sched()->scheduleUpdate(&a, GX_TIMER(P::up), 5, false);
    sched()->scheduleUpdate(&b, GX_TIMER(P::up), -1, false);
    sched()->scheduleUpdate(&c, GX_TIMER(P::up), 5, false);
    world.step();
    // Lower priorities run first, so -1 puts 2 in front. Equal priorities keep the order they were
    // added in, so 1 comes before 3.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    sched()->unscheduleAll();
    world.step();
}

TEST(Scheduler, TimeScaleSpeedsTimers) {
    zrtest::World world;
    Counter c;
    sched()->setTimeScale(2.0f);
    sched()->schedule(GX_TIMER(Counter::tick), &c, 1.0f, false);
    // Half a second at scale 2 counts as one second for the timer. The extra frame absorbs
    // rounding and is far too short for a second call.
    world.advance(0.5f);
    world.step();
    EXPECT_EQ(c.times.size(), 1u);
    sched()->unscheduleAllForTarget(&c);
    world.step();
}

TEST(Scheduler, PerformInMainThreadRunsAtNextUpdate) {
    zrtest::World world;
    int ran = 0;
    std::thread worker([&] { sched()->performInMainThread([&] { ran++; }); });
    // Joining first proves that the worker only queued the function: it has returned and ran is
    // still 0. It also means that the counter is touched by one thread alone.
    worker.join();
    EXPECT_EQ(ran, 0);
    world.step();
    EXPECT_EQ(ran, 1);
}

} // namespace
