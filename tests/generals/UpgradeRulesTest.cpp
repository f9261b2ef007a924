// The arithmetic of the general upgrades: the power-up preview (its gain
// stops at the ceiling and the limit, and the new value agrees with the
// increase), the success rate, the count picker's check, the HP-up body
// and cost, and the slot of a tap in a row of five treasures.

#include "generals/UpgradeRules.h"
#include "data/ZRCardData.h"
#include "network/ZRFormBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UpgradeRules, TheStatPreviewStopsAtTheCeilingAndTheLimit) {
    struct Case {
        const char* name;
        int cur, max;
        float gain, ceiling;
        int count, newValue, increase;
    };
    const Case cases[] = {
        {"plain gain", 100, 300, 10, 800, 2, 120, 20},
        // The room under the ceiling is what is gained, and shown as the new value.
        {"past the ceiling", 100, 300, 100, 120, 1, 120, 20},
        {"at the limit", 290, 300, 30, 800, 1, 300, 10},
        {"ceiling and limit", 295, 300, 30, 298, 1, 298, 3},
        {"already past the ceiling", 130, 300, 10, 120, 1, 130, 0},
        {"at its limit", 300, 300, 10, 800, 1, 300, 0},
        {"no treasure counted", 100, 300, 10, 800, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpgradeRules::StatPreview p =
            UpgradeRules::PreviewStat(c.cur, c.max, c.gain, c.ceiling, c.count);
        EXPECT_EQ(p.newValue, c.newValue);
        EXPECT_EQ(p.increase, c.increase);
    }
}

TEST(UpgradeRules, TheSpeedPreviewNeverFallsBelowTheLimit) {
    const UpgradeRules::SpeedPreview a = UpgradeRules::PreviewSpeed(2.0f, 1.5f, 0.2f, 2);
    EXPECT_FLOAT_EQ(a.newValue, 1.6f);
    EXPECT_FLOAT_EQ(a.decrease, 0.4f);
    const UpgradeRules::SpeedPreview b = UpgradeRules::PreviewSpeed(2.0f, 1.5f, 0.2f, 4);
    EXPECT_FLOAT_EQ(b.newValue, 1.5f);
}

TEST(UpgradeRules, TheSuccessRateFallsWithTheGradeBelowTheRarity) {
    struct Case {
        int rarity, grade;
        const char* rate;
        int band;
    };
    const Case cases[] = {{6, 6, "100%", 0}, {6, 5, "75%", 1}, {6, 4, "60%", 2},  {6, 3, "40%", 2},
                          {6, 2, "20%", 2},  {6, 1, "10%", 2}, {1, 3, "100%", 0}, {9, 1, "10%", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rarity) + " / " + std::to_string(c.grade));
        EXPECT_STREQ(UpgradeRules::SuccessRate(c.rarity, c.grade), c.rate);
        EXPECT_EQ(UpgradeRules::SuccessBand(c.rarity, c.grade), c.band);
    }
}

TEST(UpgradeRules, TheCountPickerTakesCopiesWhileTheyStillHelp) {
    struct Case {
        const char* name;
        int cur, max;
        float gain, ceiling;
        int count;
        bool accepted;
        int increase;
    };
    const Case cases[] = {
        // One copy already passes the ceiling: every count is taken.
        {"STR 95, ceiling 100, one", 95, 300, 10, 100, 1, true, 10},
        {"STR 95, ceiling 100, five", 95, 300, 10, 100, 5, true, 50},
        {"STR 80, ceiling 100, one", 80, 300, 10, 100, 1, true, 10},
        {"STR 80, ceiling 100, two", 80, 300, 10, 100, 2, true, 20},
        {"STR 80, ceiling 100, three", 80, 300, 10, 100, 3, false, 30},
        {"5 below the limit, one", 295, 300, 10, 800, 1, true, 5},
        {"5 below the limit, two", 295, 300, 10, 800, 2, false, 5},
        {"exactly the limit", 280, 300, 10, 800, 2, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpgradeRules::CountCheck r =
            UpgradeRules::CheckStatCount(c.cur, c.max, c.gain, c.ceiling, c.count);
        EXPECT_EQ(r.accepted, c.accepted);
        if (r.accepted) {
            EXPECT_EQ(r.increase, c.increase);
        }
    }
    // SPD 2.00, limit 1.50, 0.20 a copy: 0.20, 0.40, then held at 0.50, then no more.
    const float decrease[] = {0.2f, 0.4f, 0.5f};
    for (int n = 1; n <= 3; ++n) {
        const UpgradeRules::SpeedCheck s = UpgradeRules::CheckSpeedCount(2.0f, 1.5f, 0.2f, n);
        EXPECT_TRUE(s.accepted) << n;
        EXPECT_NEAR(s.decrease, decrease[n - 1], 1e-5) << n;
    }
    EXPECT_FALSE(UpgradeRules::CheckSpeedCount(2.0f, 1.5f, 0.2f, 4).accepted);
}

TEST(UpgradeRules, KindCodesNameTheCountPickersKind) {
    EXPECT_EQ(UpgradeRules::CountKind("IAWEA"), 1);
    EXPECT_EQ(UpgradeRules::CountKind("IABOK"), 2);
    EXPECT_EQ(UpgradeRules::CountKind("IAHOS"), 3);
    for (const char* code : {"IAAK1", "IAAK6"})
        EXPECT_EQ(UpgradeRules::CountKind(code), 4) << code;
    for (const char* code : {"IAAK7", "IAAK", "XXXXX", ""})
        EXPECT_EQ(UpgradeRules::CountKind(code), 0) << code;
}

TEST(UpgradeRules, TheHPUpBodyNamesEachMaterialAndItsCost) {
    ZRCardData a, b, c;
    a.mc_sq = 11;
    a.card_rarity = 1;
    b.mc_sq = 12;
    b.card_rarity = 2;
    c.mc_sq = 13;
    c.card_rarity = 3;
    const std::vector<ZRCardData*> materials = {&a, &b, &c};
    // The names carry no blank: the form the server parses.
    EXPECT_EQ(UpgradeRules::HPUpBody(7, materials).str(),
              "fm_mc_sq=7&fm_submc1_sq=11&fm_submc2_sq=12&fm_submc3_sq=13");
    EXPECT_EQ(UpgradeRules::MaterialCost(materials), 400);
    EXPECT_EQ(UpgradeRules::HPUpBody(7, {}).str(), "fm_mc_sq=7");
}

TEST(UpgradeRules, ATapFindsItsSlotOfFive) {
    struct Case {
        int row;
        float x;
        int listSize, slot;
    };
    const Case cases[] = {
        {0, 10, 7, 0},
        {0, 119, 7, 0},
        {0, 120, 7, 1},
        {1, 250, 7, -1},
        {1, 10, 7, 5},
        {1, 130, 7, 6},
        {1, 597, 10, 9},
        // The right edge (and past it) is the fifth slot, never a sixth.
        {0, 598, 10, 4},
        {0, 700, 10, 4},
        {0, -5, 10, 0},
        // Past the end of the list: no slot.
        {1, 597, 7, -1},
        {-1, 10, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " x " + std::to_string(c.x));
        EXPECT_EQ(UpgradeRules::SlotAt(c.row, c.x, 598, c.listSize), c.slot);
    }
}

} // namespace
