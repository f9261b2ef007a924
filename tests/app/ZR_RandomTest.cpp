/*
 * Checks ZR_Random::Range, which draws from a start and a width with both ends included, and its
 * one-time seeding through the shared flag s_bInit. The flag and the drand48 state are global, so
 * the tests that depend on them set them first.
 */
#include "ZR_Random.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(ZR_Random, FirstCallSeedsEvenWhenSeededBefore) {
    srand48(7);
    ZR_Random::s_bInit = false;
    ZR_Random::Range(0, 10);
    EXPECT_TRUE(ZR_Random::s_bInit);
}

TEST(ZR_Random, StaysInsideTheRangeAndReachesBothEnds) {
    // The second number is a width, not an end: {16, 14} covers 16 to 30. With at most 16 possible
    // values, 4000 draws practically cannot miss an end.
    struct {
        int a, n;
    } ranges[] = {{16, 14}, {1, 15}, {-5, 3}, {0, 1}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << "Range(" << r.a << ", " << r.n << ")");
        bool low = false, high = false;
        for (int i = 0; i < 4000; ++i) {
            int v = ZR_Random::Range(r.a, r.n);
            ASSERT_GE(v, r.a);
            ASSERT_LE(v, r.a + r.n);
            low |= v == r.a;
            high |= v == r.a + r.n;
        }
        EXPECT_TRUE(low);
        EXPECT_TRUE(high);
    }
}

TEST(ZR_Random, EmptyAndNegativeWidthsGiveTheStart) {
    struct {
        int a, n;
    } cases[] = {{5, 0}, {-3, 0}, {5, -1}, {5, -7}, {INT_MAX, 0}, {0, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.n << ")");
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(ZR_Random::Range(c.a, c.n), c.a);
    }
}

TEST(ZR_Random, WidestRangeDoesNotOverflow) {
    // A width of INT_MAX has INT_MAX + 1 possible values, a count that does not fit an int.
    for (int i = 0; i < 200; ++i)
        ASSERT_GE(ZR_Random::Range(0, INT_MAX), 0);
}

TEST(ZR_Random, SeedOfTheCallerIsKeptOnceInitialised) {
    // With the flag already set, Range does not seed again, so srand48(99) alone decides both
    // sequences.
    ZR_Random::s_bInit = true;
    srand48(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(ZR_Random::Range(0, 1000));
    srand48(99);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i)
        second.push_back(ZR_Random::Range(0, 1000));
    EXPECT_EQ(first, second);
}

} // namespace
