// The scout's rules apart from its screen: the recruit gauge's levels and
// bounds with its count-up, the honor scout's pull count, the shortfalls,
// the barracks rule and what a pull takes from the player's record.

#include "GameDataWorld.h"

#include "data/ZRCardData.h"
#include "shop/GachaGauge.h"
#include "shop/GachaRules.h"
#include "shop/SGachaData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// One row of the gauge table: `progress` is the count less the first count of its level, and
// `size` is how many counts the level holds. `percent` is cut, not rounded: 29 of 30 is 96.67 and
// gives 96.
struct GaugeCase {
    long long count;
    int level;
    int progress;
    int size;
    int percent;
};

TEST(GachaGauge, EachCountFallsInItsLevelWithItsProgressAndSize) {
    // Rows sit on both sides of many level edges. The first ten sizes, two each of 30, 40, 50, 60
    // and 70, add up to 500, which is where level 11 starts; it takes the remaining 499 counts,
    // 500 to 998.
    const GaugeCase cases[] = {
        {0, 1, 0, 30, 0},
        {15, 1, 15, 30, 50},
        {29, 1, 29, 30, 96},
        {30, 2, 0, 30, 0},
        {59, 2, 29, 30, 96},
        {60, 3, 0, 40, 0},
        {64, 3, 4, 40, 10},
        {99, 3, 39, 40, 97},
        {100, 4, 0, 40, 0},
        {139, 4, 39, 40, 97},
        {140, 5, 0, 50, 0},
        {190, 6, 0, 50, 0},
        {240, 7, 0, 60, 0},
        {300, 8, 0, 60, 0},
        {360, 9, 0, 70, 0},
        {430, 10, 0, 70, 0},
        {499, 10, 69, 70, 98},
        {500, 11, 0, 499, 0},
        {998, 11, 498, 499, 99},
        // The end of the cycle is level 1 again; outside counts are held first.
        {999, 1, 0, 30, 0},
        {-1, 1, 0, 30, 0},
        {-100000, 1, 0, 30, 0},
    };
    for (const GaugeCase& c : cases) {
        GachaGauge::State state;
        int count = static_cast<int>(c.count);
        // Evaluate takes the count by reference and may change it: -100000 has to come back within
        // 0 to kCycle - 1, as the last two checks of this loop demand.
        GachaGauge::Evaluate(count, state);
        EXPECT_EQ(state.level, c.level) << c.count;
        EXPECT_EQ(state.progress, c.progress) << c.count;
        EXPECT_EQ(state.size, c.size) << c.count;
        EXPECT_EQ(GachaGauge::Percent(state), c.percent) << c.count;
        EXPECT_GE(count, 0) << c.count;
        EXPECT_LT(count, GachaGauge::kCycle) << c.count;
    }
    // Held stops at the ends where Evaluate goes round: 999 becomes 998 here but is level 1 with
    // progress 0 in the table above. It takes a long long, so a huge server value is limited
    // before it becomes an int.
    struct Held {
        long long from;
        int to;
    };
    for (const Held h :
         {Held{-1, 0}, Held{0, 0}, Held{998, 998}, Held{999, 998}, Held{LLONG_MAX, 998}, Held{LLONG_MIN, 0}})
        EXPECT_EQ(GachaGauge::Held(h.from), h.to) << h.from;
}

TEST(GachaGauge, ALevelIsReachedOnlyByCountingIntoIt) {
    struct Step {
        int fromCount;
        int toCount;
        bool reached;
        int level;
    };
    const Step steps[] = {
        {64, 99, false, 3},
        {64, 100, true, 4},
        {99, 100, true, 4},
        {100, 101, false, 4},
        {499, 500, true, 11},
        // Set back below its level: placed anew, nothing reached.
        {120, 64, false, 3},
        // Round the cycle: level 1 again.
        {998, 999, true, 1},
    };
    for (const Step& s : steps) {
        GachaGauge::State state;
        int count = s.fromCount;
        // This first call only places the gauge at the starting count, so its result is dropped.
        // The state it leaves is what the second call compares with: 64 is level 3, so 100 reports
        // level 4 as reached.
        GachaGauge::Evaluate(count, state);
        count = s.toCount;
        EXPECT_EQ(GachaGauge::Evaluate(count, state), s.reached) << s.fromCount << " -> " << s.toCount;
        EXPECT_EQ(state.level, s.level) << s.fromCount << " -> " << s.toCount;
    }
}

TEST(GachaGauge, TheCountUpEndsForEveryCountTheServerMaySend) {
    // Covers counts ahead of the shown 64, behind it, at or past the cycle's end, and negative
    // ones. Held brings each into 0 to 998 before the count-up starts.
    for (long long server : {0LL, 64LL, 104LL, 998LL, 999LL, 5000LL, -1LL, LLONG_MAX}) {
        const int target = GachaGauge::Held(server);
        GachaGauge::State state;
        int shown = 64;
        GachaGauge::Evaluate(shown, state);
        int levels = 0, steps = 0;
        // As the screen does: one point a tick; a new level stops it until its overlay closes.
        while (GachaGauge::Counting(shown, target, state.level) && steps < 3000) {
            ++shown;
            levels += GachaGauge::Evaluate(shown, state) ? 1 : 0;
            ++steps;
        }
        // The cap turns an endless count-up into a failed check instead of a hanging test. The
        // longest proper run, from 64 to 998, takes 934 steps.
        EXPECT_LT(steps, 3000) << server;
        // A count behind the shown one below level 11 is no count-up.
        EXPECT_EQ(shown, std::max(target, 64)) << server;
        // The count-up starts in level 3, so each level gained must have been reported exactly
        // once: a target of 104 gives 4 - 3 = 1, and 998 gives 11 - 3 = 8.
        EXPECT_EQ(levels, state.level - 3) << server;
    }
    // Round the cycle at level 11: the server's count is behind the shown one.
    EXPECT_TRUE(GachaGauge::Counting(990, 5, 11));
    EXPECT_FALSE(GachaGauge::Counting(500, 400, 10));
    EXPECT_FALSE(GachaGauge::Counting(104, 104, 4));
}

TEST(GachaRules, AnHonorScoutPullsWhatTheHonorPaysForAtMostTen) {
    struct Case {
        int honor;
        int price;
        int pulls;
    };
    // The pulls are honor divided by price, cut to a whole number and held at ten: 2000 / 300
    // gives 6. A price of zero or less gives 0 pulls, so it must be caught before the division.
    for (const Case c : {Case{2001, 100, 10}, Case{2001, 1000, 2}, Case{2001, 5000, 0}, Case{2000, 300, 6},
                         Case{199, 200, 0}, Case{200, 200, 1}, Case{5000, 0, 0}, Case{5000, -3, 0},
                         Case{0, 100, 0}, Case{INT_MAX, 1, 10}})
        EXPECT_EQ(GachaRules::HonorPulls(c.honor, c.price), c.pulls) << c.honor << " / " << c.price;
}

class GachaRulesWorld : public ::testing::Test {
protected:
    zrtest::GameDataWorld world;
    // Bound to the world's data, so `world` has to stay declared above it: members are built in
    // the order of their declaration.
    ZRGameData& data = *world.data();

    // The balances the expected numbers below rest on: 30 paid and 200 bonus gold count together
    // as 230, beside 2000 honor and 5000 silver.
    void SetUp() override {
        data.mem_gold = 30;
        data.mem_bonus_gold = 200;
        data.mem_gt_cnt = 0;
        data.mem_honor_cnt = 2000;
        data.mem_silv = 5000;
        data.card_limit_cnt = 50;
    }
    static SGachaData Offer(int sq, int type, int price, int sale = 0) {
        SGachaData o;
        o.g_sq = sq;
        o.g_type = type;
        o.g_value = price;
        o.g_sale_value = sale;
        return o;
    }
    // release gives up this function's own reference once the list has the card. Numbers start at
    // 90000 on every call, so a second call repeats some; the barracks test goes by how many cards
    // there are.
    void Own(int cards) {
        for (int i = 0; i < cards; ++i) {
            auto* card = new ZRCardData();
            card->mc_sq = 90000 + i;
            data.m_pCardList->pushBack(card);
            card->release();
        }
    }
};

TEST_F(GachaRulesWorld, EachOfferDrawsItsCountAndLacksWhatItsCurrencyMisses) {
    struct Case {
        SGachaData offer;
        int tickets;
        int pulls;
        long long missing;
    };
    // Gold is measured as paid and bonus together: 250 - 230 leaves 20 missing. Offer 2 lacks
    // nothing because its sale price of 230 counts, not the 500. Honor that cannot pay for one
    // pull gives 0 pulls and 2500 - 2000 = 500 missing.
    const Case cases[] = {
        {Offer(1, EGACHA_TYPE_GOLD, 250), 0, 5, 20},
        {Offer(2, EGACHA_TYPE_GOLD, 500, 230), 0, 11, 0},
        {Offer(3, EGACHA_TYPE_GOLD, 300), 0, 1, 70},
        // A ticket pays for offer 3 even without gold.
        {Offer(3, EGACHA_TYPE_GOLD, 300), 1, 1, 0},
        {Offer(4, EGACHA_TYPE_GOLD, 10), 0, 1, 0},
        {Offer(5, EGACHA_TYPE_TICKET, 2), 1, 1, 1},
        {Offer(6, EGACHA_TYPE_HONOR, 300), 0, 6, 0},
        {Offer(6, EGACHA_TYPE_HONOR, 2500), 0, 0, 500},
        {Offer(7, EGACHA_TYPE_SILVER, 6000), 0, 1, 1000},
        // An unknown currency can never be paid.
        {Offer(8, 9, 10), 0, 1, 10},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so the ticket count is set for each case here.
        data.mem_gt_cnt = c.tickets;
        EXPECT_EQ(GachaRules::PullCount(c.offer, data), c.pulls) << c.offer.g_sq << "/" << c.offer.g_type;
        EXPECT_EQ(GachaRules::Shortfall(c.offer, c.offer.Price(), data).missing, c.missing)
            << c.offer.g_sq << "/" << c.offer.g_type;
    }
}

TEST_F(GachaRulesWorld, TheDrawnGeneralsMustFitTheBarracks) {
    Own(49);
    EXPECT_TRUE(GachaRules::Fits(data, 1)) << "49 + 1 of 50";
    EXPECT_FALSE(GachaRules::Fits(data, 5));
    Own(1);
    EXPECT_FALSE(GachaRules::Fits(data, 1));
    EXPECT_TRUE(GachaRules::Fits(data, 0));
    EXPECT_FALSE(GachaRules::TakesBarracks(EGACHA_TYPE_SILVER));
    EXPECT_TRUE(GachaRules::TakesBarracks(EGACHA_TYPE_GOLD));
}

// The steps share one record, and each starts from the balances the step before has left, so their
// order matters.
TEST_F(GachaRulesWorld, APullTakesItsPriceInItsCurrencyAndNeverBelowNothing) {
    // Gold: paid gold first, the rest from bonus gold.
    EXPECT_FALSE(GachaRules::PayLocally(data, EGACHA_TYPE_GOLD, 3, 100, 1));
    EXPECT_EQ(data.mem_gold, 0);
    // 100 is owed: the 30 paid gold goes first, then 70 of the 200 bonus gold, which leaves 130.
    EXPECT_EQ(data.mem_bonus_gold, 130);
    data.mem_gold = 500;
    // The price of a gold offer covers all its pulls: with a count of 5 only 250 is taken from the
    // 500, not 1250.
    GachaRules::PayLocally(data, EGACHA_TYPE_GOLD, 1, 250, 5);
    EXPECT_EQ(data.mem_gold, 250);
    EXPECT_EQ(data.mem_bonus_gold, 130);
    // Offer 3 takes a ticket while one is held.
    data.mem_gt_cnt = 1;
    // The result is true when a ticket paid. The gold then stays as it was, whatever the price.
    EXPECT_TRUE(GachaRules::PayLocally(data, EGACHA_TYPE_GOLD, 3, 300, 1));
    EXPECT_EQ(data.mem_gt_cnt, 0);
    EXPECT_EQ(data.mem_gold, 250);
    EXPECT_EQ(GachaRules::ButtonImage(3, false, data.mem_gt_cnt), "gacbutton_006");
    // Honor and silver: count x price.
    GachaRules::PayLocally(data, EGACHA_TYPE_HONOR, 6, 300, 6);
    // Here the price is for one pull: 6 x 300 = 1800 of the 2000 honor.
    EXPECT_EQ(data.mem_honor_cnt, 200);
    GachaRules::PayLocally(data, EGACHA_TYPE_SILVER, 7, 2000, 1);
    EXPECT_EQ(data.mem_silv, 3000);
    // More than is held leaves 0, never a negative balance.
    GachaRules::PayLocally(data, EGACHA_TYPE_GOLD, 1, 100000, 1);
    EXPECT_EQ(data.mem_gold, 0);
    EXPECT_EQ(data.mem_bonus_gold, 0);
    GachaRules::PayLocally(data, EGACHA_TYPE_TICKET, 5, 3, 1);
    EXPECT_EQ(data.mem_gt_cnt, 0);
    // Ten times INT_MAX does not fit an int, so the total has to be worked out in a wider type for
    // the balance to end at 0.
    GachaRules::PayLocally(data, EGACHA_TYPE_HONOR, 6, INT_MAX, 10);
    EXPECT_EQ(data.mem_honor_cnt, 0);
}

TEST(GachaRules, OfferNumbersPickTheirConfirmationAndButton) {
    struct Case {
        int sq;
        bool sale;
        int tickets;
        int text;
        const char* button;
    };
    // Offer 2 changes its button with the sale, offer 3 changes both text and button once a ticket
    // is held. Offers 4 and 5 have a button but the text number 0, and an unknown number gives 0
    // and an empty name.
    for (const Case c : {Case{1, false, 0, 3800, "gacbutton_003"}, Case{2, true, 0, 3801, "gacbutton_004"},
                         Case{2, false, 0, 3801, "gacbutton_008"}, Case{3, false, 0, 3802, "gacbutton_006"},
                         Case{3, false, 2, 3803, "gacbutton_005"}, Case{4, false, 0, 0, "gacbutton_007"},
                         Case{5, false, 0, 0, "gacbutton_009"}, Case{9, false, 0, 0, ""}}) {
        EXPECT_EQ(GachaRules::ConfirmText(c.sq, c.tickets), c.text) << c.sq;
        EXPECT_EQ(GachaRules::ButtonImage(c.sq, c.sale, c.tickets), c.button) << c.sq;
    }
}

} // namespace
