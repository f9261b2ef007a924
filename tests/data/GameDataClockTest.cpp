// The server clock and what grows on it: AP, BP, the free-recruit wait; and
// gold spending. Elapsed time comes from a clock the test moves by hand.

#include "World.h"

#include "data/ZRGameData.h"
#include "data/ZRGlobalTimer.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Drives the game data with a clock that stands still until a test adds to s_elapsed. SetUp
// installs that source, makes a fresh ZRGameData and saves kServer, so NowTime is kServer plus the
// whole seconds added since. The tests write points, times and gold straight into the fields and
// call a getter or SpendGold. GetAP and GetBP also store the grown points and their time, so a
// second call starts from the first one's result.
double s_elapsed = 0;
double HandClock() {
    return s_elapsed;
}

class GameDataClock : public ::testing::Test {
protected:
    void SetUp() override {
        s_elapsed = 5000;
        // The source must be in place before SaveTime below, which takes its current reading as
        // the base. Starting at 5000 rather than 0 shows that only the difference counts.
        ZRGlobalTimer::SetElapsedSource(HandClock);
        ZRGameData::Release();
        data = ZRGameData::GetInst();
        data->m_GlobalTimer.SaveTime(kServer);
    }
    void TearDown() override {
        ZRGameData::Release();
        // The source is static and would outlive the fixture, leaving later tests on the hand
        // clock.
        ZRGlobalTimer::SetElapsedSource(nullptr);
    }

    static constexpr long kServer = 1767225600;
    zrtest::World world;
    ZRGameData* data = nullptr;
};

TEST_F(GameDataClock, NowIsTheSavedServerTimePlusWholeSecondsElapsed) {
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), kServer);
    s_elapsed += 0.99;
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), kServer);
    // 1.01 seconds have now passed since the save and one whole second counts. The fraction is
    // cut, not rounded, so 0.99 gave nothing.
    s_elapsed += 0.02;
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), kServer + 1);
    s_elapsed += 3600;
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), kServer + 3601);
    // A new save starts counting again from the new server time.
    data->m_GlobalTimer.SaveTime(kServer + 10);
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), kServer + 10);
    // A source that reads earlier than at the save never turns the clock back.
    s_elapsed -= 500;
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), kServer + 10);
}

TEST_F(GameDataClock, ActionPointsGrowOneASecondUpToTheLimitAndNeverFall) {
    struct {
        const char* what;
        int ap;
        int maxAp;
        long apTimeFromNow; // ap_time relative to the clock when GetAP runs
        int expected;
        long expectedTimeFromNow;
    } cases[] = {
        {"50 s short of the limit by 10", 1790, 1800, -50, 1800, 0},
        {"well below the limit", 200, 1800, -300, 500, 0},
        {"updated this second", 700, 1800, 0, 700, 0},
        {"ap_time ahead of the clock", 1000, 1800, 40, 1000, 40},
        {"above the limit after a potion", 2500, 1800, -100, 2500, 0},
        {"at the limit", 1800, 1800, -1000, 1800, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        long now = data->m_GlobalTimer.NowTime();
        data->mem_ap = c.ap;
        data->max_ap = c.maxAp;
        data->ap_time = now + c.apTimeFromNow;
        // GetAP has to run before the next two checks, as it stores what it returns. In the first
        // row 1790 + 50 is cut to 1800 and ap_time moves to the clock, so the 40 seconds beyond
        // the limit are not saved up.
        EXPECT_EQ(data->GetAP(), c.expected);
        EXPECT_EQ(data->mem_ap, c.expected);
        EXPECT_EQ(data->ap_time, now + c.expectedTimeFromNow);
    }
}

TEST_F(GameDataClock, BattlePointsGrowToTheFixedLimitOncePerSecond) {
    data->mem_bp = 3000;
    data->bp_time = kServer - 100;
    EXPECT_EQ(data->GetBP(), 3100);
    // Twice within the same second adds nothing the second time.
    s_elapsed += 0.5;
    EXPECT_EQ(data->GetBP(), 3100);
    s_elapsed += 0.5;
    // The two halves make one point: the call in between left bp_time at a whole second, so no
    // fraction was lost.
    EXPECT_EQ(data->GetBP(), 3101);
    s_elapsed += 10000;
    EXPECT_EQ(data->GetBP(), ZRGameData::kMaxBP);
    EXPECT_EQ(data->bp_time, kServer + 10001);

    // A bp_time ahead of the clock changes nothing.
    data->mem_bp = 1200;
    data->bp_time = data->m_GlobalTimer.NowTime() + 60;
    EXPECT_EQ(data->GetBP(), 1200);
    s_elapsed += 30;
    EXPECT_EQ(data->GetBP(), 1200);
    s_elapsed += 40;
    // The clock has moved 70 seconds against a bp_time 60 ahead, so 10 points grow. The call at 30
    // seconds must not have pulled bp_time back to the clock.
    EXPECT_EQ(data->GetBP(), 1210);
}

// Server times at and past the ends of the range: the clock and what is
// read against it stay in range (no overflow, which the sanitizers report).
TEST_F(GameDataClock, TimesAtTheEndsOfTheirRangeAreHeldThere) {
    struct {
        const char* what;
        long server;
        long expectedNow;
    } clocks[] = {
        {"the largest long (a reply of 1e300)", LONG_MAX, ZRGlobalTimer::kMaxTime},
        {"the smallest long", LONG_MIN, ZRGlobalTimer::kMinTime},
        {"just past the end", ZRGlobalTimer::kMaxTime + 1, ZRGlobalTimer::kMaxTime},
    };
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.what);
        data->m_GlobalTimer.SaveTime(c.server);
        EXPECT_EQ(data->m_GlobalTimer.NowTime(), c.expectedNow);
        s_elapsed += 1e18; // a source that leaps far ahead
        EXPECT_EQ(data->m_GlobalTimer.NowTime(), ZRGlobalTimer::kMaxTime);
        // Set, not subtracted: near 1e18 a double moves in steps of 128, so taking the leap off
        // again would give 4992 instead of 5000.
        s_elapsed = 5000;
        data->m_GlobalTimer.SaveTime(c.server);
    }

    struct {
        const char* what;
        long server;
        long since; // ap_time, bp_time
        int points;
        int expectedAp;
        int expectedBp;
    } grows[] = {
        {"since far below zero", kServer, LONG_MIN, 100, 1800, ZRGameData::kMaxBP},
        {"since far ahead", kServer, LONG_MAX, 100, 100, 100},
        {"clock at its end, since far below", LONG_MAX, LONG_MIN, 100, 1800, ZRGameData::kMaxBP},
        {"points far below zero", kServer, kServer - 10, INT_MIN, INT_MIN + 10, INT_MIN + 10},
        {"points far above the limit", kServer, LONG_MIN, INT_MAX, INT_MAX, INT_MAX},
    };
    // With INT_MIN points the room up to the limit is larger than an int can hold, yet ten seconds
    // must give exactly INT_MIN + 10. INT_MAX is above both limits and stays.
    for (const auto& g : grows) {
        SCOPED_TRACE(g.what);
        data->m_GlobalTimer.SaveTime(g.server);
        data->max_ap = 1800;
        data->mem_ap = g.points;
        data->ap_time = g.since;
        data->mem_bp = g.points;
        data->bp_time = g.since;
        EXPECT_EQ(data->GetAP(), g.expectedAp);
        EXPECT_EQ(data->GetBP(), g.expectedBp);
        EXPECT_GE(data->ap_time, ZRGlobalTimer::kMinTime);
        EXPECT_LE(data->ap_time, ZRGlobalTimer::kMaxTime);
    }

    struct {
        long server;
        long end;
        long expected;
    } waits[] = {
        {LONG_MIN, LONG_MAX, ZRGlobalTimer::kMaxTime - ZRGlobalTimer::kMinTime},
        {LONG_MAX, LONG_MIN, 0},
        {kServer, LONG_MAX, ZRGlobalTimer::kMaxTime - kServer},
    };
    // Both times are held in range before the subtraction: LONG_MAX - LONG_MIN would overflow,
    // while kMaxTime - kMinTime fits in a long.
    for (const auto& w : waits) {
        data->m_GlobalTimer.SaveTime(w.server);
        data->emp_end_time = w.end;
        EXPECT_EQ(data->GetEmployableTime(), w.expected) << w.server << " to " << w.end;
    }
}

TEST_F(GameDataClock, TheFreeRecruitWaitCountsDownToZero) {
    struct {
        long endFromNow;
        long expected;
    } cases[] = {{3600, 3600}, {1, 1}, {0, 0}, {-50, 0}};
    for (const auto& c : cases) {
        data->emp_end_time = data->m_GlobalTimer.NowTime() + c.endFromNow;
        EXPECT_EQ(data->GetEmployableTime(), c.expected) << c.endFromNow;
    }
    data->emp_end_time = kServer + 100;
    s_elapsed += 40;
    EXPECT_EQ(data->GetEmployableTime(), 60);
}

TEST_F(GameDataClock, GoldIsPaidFromPaidGoldFirstThenBonusGold) {
    struct {
        int gold;
        int bonus;
        int amount;
        int paid;
        int goldAfter;
        int bonusAfter;
    } cases[] = {
        {4, 20, 10, 1, 0, 14}, {4, 20, 30, 0, 4, 20}, {50, 5, 50, 1, 0, 5},
        {50, 5, 55, 1, 0, 0},  {0, 0, 0, 1, 0, 0},    {10, 10, -5, 0, 10, 10},
    };
    // A payment is all or nothing. 4 + 20 paying 10 takes the 4 and then 6 of the bonus, leaving
    // 14; paying 30 exceeds the 24 held, so both stay. A negative amount is refused, since
    // subtracting it would add gold.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << "+" << c.bonus << " pay " << c.amount);
        data->mem_gold = c.gold;
        data->mem_bonus_gold = c.bonus;
        EXPECT_EQ(data->SpendGold(c.amount), c.paid);
        EXPECT_EQ(data->mem_gold, c.goldAfter);
        EXPECT_EQ(data->mem_bonus_gold, c.bonusAfter);
    }
}

} // namespace
