/*
 * Turns pack numbers into what the shop shows, without any state beyond a constant potion table.
 * Prices that are not finite are shown as 0.
 */
#include "shop/ShopRules.h"

#include "ui/Defaults.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kMoneyDigits = 15;

// The last row must stay last, since PotionKindOf returns it when no row before it matches; new
// kinds go above it.
const ShopRules::PotionKind kPotionKinds[] = {
    {1, "AP 10", "potion_005", true, 3791, 3793},
    {2, "AP 20", "potion_006", true, 3791, 3793},
    {3, "AP", "potion_001", false, 3791, 3793},
    {6, "BP", "potion_003", false, 3792, 3794},
    // 4, 5 and anything else: shown, never bought.
    {0, nullptr, "potion_003", false, 0, 0},
};

} // namespace

int ShopRules::BadgeNumber(int amount, int bonusAmount) {
    if (amount <= 0)
        return 0;
    // The difference is taken in double, so it cannot overflow an int, and the cast drops the
    // fraction. 1000 with a bonus amount of 1125 gives 12.5, so 12, and the badge is 15.
    const int percent =
        static_cast<int>((static_cast<double>(bonusAmount) - amount) / static_cast<double>(amount) * 100.0);
    for (int badge : kBadges) {
        if (percent <= badge)
            return badge;
    }
    return percent <= 100 ? 100 : 200;
}

std::string ShopRules::GoldPriceText(double price) {
    char text[64];
    std::snprintf(text, sizeof text, "$%0.2f", std::isfinite(price) ? price : 0.0);
    return text;
}

std::string ShopRules::PriceText(double price) {
    // Converting NaN or an infinity to an integer is undefined, so they are replaced before the
    // cast.
    const double whole = std::isfinite(price) ? std::trunc(price) : 0.0;
    return Defaults::GetMoneyNumString(static_cast<long long>(whole), kMoneyDigits);
}

const ShopRules::PotionKind& ShopRules::PotionKindOf(int kind) {
    constexpr size_t kCount = sizeof kPotionKinds / sizeof kPotionKinds[0];
    // Stops one short of the end, so the fallback row is never matched by its own kind 0.
    for (size_t i = 0; i + 1 < kCount; ++i) {
        if (kPotionKinds[i].kind == kind)
            return kPotionKinds[i];
    }
    return kPotionKinds[kCount - 1];
}
