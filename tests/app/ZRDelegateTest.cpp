/*
 * Checks the relay between a Java-side answer and the screen waiting for it: SetRet stores the
 * answer, Run calls the handler left by SetDelegate, and the handler reads the answer back with
 * GetRet. The tests share one singleton, made on demand by shared(), so each of them ends it with
 * Destroy to leave no target or answer to the next.
 */
#include "World.h"

#include "ZRDelegate.h"

#include <gtest/gtest.h>

namespace {

// A screen waiting for a Java-side answer.
struct Waiter : gx::Ref {
    void OnAnswer() {
        ++calls;
        seen = ZRDelegate::shared()->GetRet();
        // The answer is read before this, since a relay made afterwards reports 0.
        if (destroyInHandler)
            ZRDelegate::Destroy();
    }
    int calls = 0;
    int seen = -1;
    bool destroyInHandler = false;
};

TEST(ZRDelegate, WithoutTargetOrSingletonNothingHappens) {
    zrtest::World world;
    ZRDelegate::Destroy();
    // The second call finds no relay and must do nothing.
    ZRDelegate::Destroy();
    ZRDelegate::shared()->SetRet(3);
    ZRDelegate::shared()->Run();
    EXPECT_EQ(ZRDelegate::shared()->GetRet(), 3);
    ZRDelegate::Destroy();
    world.step();
}

TEST(ZRDelegate, SingletonOutlivesTheFrameWithOneReference) {
    zrtest::World world;
    ZRDelegate* relay = ZRDelegate::shared();
    world.step();
    EXPECT_EQ(ZRDelegate::shared(), relay);
    EXPECT_EQ(relay->retainCount(), 1u);
    ZRDelegate::Destroy();
}

TEST(ZRDelegate, RunCallsTheStoredHandlerWhichMayDestroyTheRelay) {
    zrtest::World world;
    auto* screen = new Waiter();
    screen->destroyInHandler = true;
    ZRDelegate::shared()->SetDelegate(screen, GX_CALL(Waiter::OnAnswer));
    world.step();

    long before = gx::Ref::liveCount();
    // What the native logout callback does.
    ZRDelegate::shared()->SetRet(-2);
    ZRDelegate::shared()->Run();
    EXPECT_EQ(screen->calls, 1);
    EXPECT_EQ(screen->seen, -2);
    // Only the relay has gone; the screen keeps its reference from new until the release below.
    EXPECT_EQ(gx::Ref::liveCount(), before - 1);

    // A fresh relay has nothing stored.
    ZRDelegate::shared()->Run();
    EXPECT_EQ(screen->calls, 1);
    EXPECT_EQ(ZRDelegate::shared()->GetRet(), 0);
    ZRDelegate::Destroy();
    screen->release();
}

TEST(ZRDelegate, ClearedDelegateIsNotCalled) {
    zrtest::World world;
    auto* screen = new Waiter();
    ZRDelegate::shared()->SetDelegate(screen, GX_CALL(Waiter::OnAnswer));
    ZRDelegate::shared()->Run();
    ZRDelegate::shared()->SetDelegate(nullptr, nullptr);
    ZRDelegate::shared()->Run();
    EXPECT_EQ(screen->calls, 1);
    ZRDelegate::Destroy();
    screen->release();
}

// A screen that went away without clearing the relay: the late answer calls nobody.
TEST(ZRDelegate, AnAnswerAfterItsScreenWentCallsNobody) {
    zrtest::World world;
    auto* screen = new Waiter();
    ZRDelegate::shared()->SetDelegate(screen, GX_CALL(Waiter::OnAnswer));
    // This drops the test's own reference, so the counters can't be read afterwards; what is left
    // to check is that Run returns and the answer stays.
    screen->release();
    ZRDelegate::shared()->SetRet(1);
    ZRDelegate::shared()->Run();
    EXPECT_EQ(ZRDelegate::shared()->GetRet(), 1);
    ZRDelegate::Destroy();
}

} // namespace
