// The shop's rules apart from its screen: the event badge of a pack, the
// price texts and what each potion kind shows, costs and says.

#include "shop/ShopRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct BadgeCase {
    int amount;
    int bonus;
    int badge;
};

TEST(ShopRules, TheBadgeIsTheFirstStepTheBonusPercentageDoesNotExceed) {
    const BadgeCase cases[] = {
        {100, 100, 10},
        {100, 110, 10},
        {100, 111, 15},
        {100, 112, 15},
        {100, 115, 15},
        {100, 116, 20},
        {100, 130, 30},
        {100, 131, 35},
        {100, 140, 40},
        {100, 150, 50},
        {100, 151, 100},
        {100, 200, 100},
        {100, 201, 200},
        {100, 350, 200},
        // Whole percent, cut toward zero: 10.9 % is still the 10 badge.
        {1000, 1109, 10},
        {3, 4, 35},
        // Below the amount is no bonus at all: the smallest badge.
        {100, 50, 10},
        // No amount, no percentage, no badge (and no division by zero).
        {0, 130, 0},
        {-5, 10, 0},
    };
    for (const BadgeCase& c : cases)
        EXPECT_EQ(ShopRules::BadgeNumber(c.amount, c.bonus), c.badge) << c.amount << " -> " << c.bonus;
}

TEST(ShopRules, GoldPricesAreDollarsWithCentsAndTheOthersWholeMoney) {
    EXPECT_EQ(ShopRules::GoldPriceText(4.99), "$4.99");
    EXPECT_EQ(ShopRules::GoldPriceText(12), "$12.00");
    EXPECT_EQ(ShopRules::GoldPriceText(std::numeric_limits<double>::quiet_NaN()), "$0.00");
    EXPECT_EQ(ShopRules::PriceText(20.9), "20");
    EXPECT_EQ(ShopRules::PriceText(1234567), "1,234,567");
    EXPECT_EQ(ShopRules::PriceText(std::numeric_limits<double>::infinity()), "0");
}

TEST(ShopRules, EachPotionKindHasItsPicturesCurrencyAndTexts) {
    struct Row {
        int kind;
        const char* overlay;
        const char* small;
        bool honor;
        int confirm;
        int done;
    };
    const Row rows[] = {
        {1, "AP 10", "potion_005", true, 3791, 3793}, {2, "AP 20", "potion_006", true, 3791, 3793},
        {3, "AP", "potion_001", false, 3791, 3793},   {6, "BP", "potion_003", false, 3792, 3794},
        {4, nullptr, "potion_003", false, 0, 0},      {5, nullptr, "potion_003", false, 0, 0},
        {0, nullptr, "potion_003", false, 0, 0},      {99, nullptr, "potion_003", false, 0, 0},
    };
    for (const Row& r : rows) {
        const ShopRules::PotionKind& k = ShopRules::PotionKindOf(r.kind);
        EXPECT_STREQ(k.overlay, r.overlay) << r.kind;
        EXPECT_STREQ(k.small, r.small) << r.kind;
        EXPECT_EQ(k.honor, r.honor) << r.kind;
        EXPECT_EQ(ShopRules::PaidWithHonor(r.kind), r.honor) << r.kind;
        EXPECT_EQ(k.confirmText, r.confirm) << r.kind;
        EXPECT_EQ(k.doneText, r.done) << r.kind;
    }
}

} // namespace
