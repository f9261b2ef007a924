/*
 * Checks the texts for elapsed and remaining time against a clock fixed at kNow and a table of
 * unit texts, so the expected strings are exact. The fixture hands both to ZRUTIL through
 * SetTimeSources before a test and passes nulls afterwards, because the sources stay in force
 * between calls and would reach later tests. The last test runs outside the fixture, on the
 * default sources.
 */
#include "ZRUTIL.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr long kNow = 1700000000;
constexpr long kMin = 60, kHour = 3600, kDay = 86400;

long fixedNow() {
    return kNow;
}

// An id missing from the table gives an empty text, so a wrong id shows up as a missing unit.
std::string unitTexts(int id) {
    static const std::map<int, std::string> texts = {
        {916, "Last login"},
        {965, "y"},
        {947, "mo"},
        {948, "d"},
        {949, "h"},
        {950, "m"},
        {996, "min"},
        {997, "sec"},
        {998, "hr"},
        {1145, "%d days left"},
        {1146, "%d hours left"},
        {1147, "%d minutes left"},
        {1148, "less than a minute"},
    };
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

class TimeTexts : public ::testing::Test {
protected:
    void SetUp() override { ZRUTIL::SetTimeSources(fixedNow, unitTexts); }
    void TearDown() override { ZRUTIL::SetTimeSources(nullptr, nullptr); }
};

TEST_F(TimeTexts, HowLongAgoInTheLargestUnit) {
    // The largest unit with at least one whole count is used, rounded down, with years of 365 days
    // and months of 30: 364 days give 364 / 30 = 12 months. Moments in the future read as 0
    // minutes.
    struct {
        long ago;
        const char* text;
    } cases[] = {
        {400 * kDay, "1y"},   {365 * kDay, "1y"}, {730 * kDay, "2y"},
        {364 * kDay, "12mo"}, {30 * kDay, "1mo"}, {29 * kDay, "29d"},
        {kDay, "1d"},         {kDay - 1, "23h"},  {3 * kHour + 10 * kMin, "3h"},
        {45 * kMin, "45m"},   {20, "0m"},         {0, "0m"},
        {-2 * kMin, "0m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ago);
        EXPECT_EQ(ZRUTIL::CalcDay2(kNow - c.ago), c.text);
        EXPECT_EQ(ZRUTIL::CalcDay(kNow - c.ago), std::string("Last login : ") + c.text);
    }
    // The earliest moment there is: the span holds at the top of the range.
    EXPECT_EQ(ZRUTIL::CalcDay2(LONG_MIN), "292471208677y");
}

TEST_F(TimeTexts, TimeLeftInTheRepeatingDay) {
    struct {
        long sinceStart;
        const char* text;
    } cases[] = {
        {0, "24hr 0min"},
        {59, "24hr 0min"},
        {kMin, "23hr 58min"},
        {12 * kHour + 30 * kMin, "11hr 29min"},
        {22 * kHour + 59 * kMin + 59, "1hr 0min"},
        {23 * kHour, "60min"},
        {23 * kHour + 58 * kMin, "2min"},
        {23 * kHour + 59 * kMin, "60sec"},
        {23 * kHour + 59 * kMin + 59, "60sec"},
        {kDay, "24hr 0min"},
        {3 * kDay + kHour, "22hr 59min"},
        // A start an hour ahead of the clock is 23 hours into the day before.
        {-kHour, "60min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceStart);
        EXPECT_EQ(ZRUTIL::CalcDayMS(kNow - c.sinceStart), c.text);
    }
    // kNow minus LONG_MAX is negative; brought into the repeating day it lies 24193 seconds in, or
    // 6 h 43 min 13 s, which leaves 17 hours and 16 full minutes.
    EXPECT_EQ(ZRUTIL::CalcDayMS(LONG_MAX), "17hr 16min");
}

TEST_F(TimeTexts, TimeLeftUntilAMoment) {
    // Days are used only from two full days up; below that, hours run on past 24, so a day and
    // three hours read as 27 hours.
    struct {
        long left;
        const char* text;
    } cases[] = {
        {3 * kDay, "3 days left"},
        {2 * kDay, "2 days left"},
        {kDay + 3 * kHour, "27 hours left"},
        {kDay, "24 hours left"},
        {5 * kHour + 10 * kMin, "5 hours left"},
        {kHour, "1 hours left"},
        {59 * kMin + 59, "59 minutes left"},
        {kMin, "1 minutes left"},
        {30, "less than a minute"},
        {0, "less than a minute"},
        {-100, "less than a minute"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(ZRUTIL::CalcDayDMS(kNow + c.left), c.text);
    }
    // (LONG_MAX - 1700000000) / 86400 rounds down to this count. For LONG_MIN the difference does
    // not fit a long, and a wrapped one would look like a moment far ahead.
    EXPECT_EQ(ZRUTIL::CalcDayDMS(LONG_MAX), "106751991147624 days left");
    EXPECT_EQ(ZRUTIL::CalcDayDMS(LONG_MIN), "less than a minute");
}

// Only the first "%d" takes the number and "%%" becomes "%"; the rest stays as text. In a real
// printf format, "%s" would read an argument that nobody passed.
std::string hostileTexts(int id) {
    return id == 1145 ? "%s %n %d%% %d" : unitTexts(id);
}

TEST_F(TimeTexts, DisplayTextsAreNotUsedAsFormats) {
    ZRUTIL::SetTimeSources(fixedNow, hostileTexts);
    EXPECT_EQ(ZRUTIL::CalcDayDMS(kNow + 4 * kDay), "%s %n 4% %d");
}

TEST(TimeTextsDefaults, WithoutSourcesTheDeviceClockAndEmptyTexts) {
    ZRUTIL::SetTimeSources(nullptr, nullptr);
    long now = static_cast<long>(time(nullptr));
    // Ten days keep their value if the clock ticks between the two readings; the unit is missing
    // because the default texts are empty.
    EXPECT_EQ(ZRUTIL::CalcDay2(now - 10 * kDay), "10");
    EXPECT_EQ(ZRUTIL::CalcDay(now - 10 * kDay), " : 10");
}

} // namespace
