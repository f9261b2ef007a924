#pragma once
// The shop's rules as data and small functions, apart from its screen: the
// event badge of a pack, the price texts, and what each potion kind shows,
// costs and says. Static members only; any thread.

#include <string>

class ShopRules {
public:
    // A potion kind as the potion tab treats it.
    struct PotionKind {
        int kind;
        // The picture over the pack's picture; null for none.
        const char* overlay;
        // The small picture beside the amount.
        const char* small;
        // Paid with honor points, else with gold.
        bool honor;
        // The confirmation and the success texts; 0: the pack cannot be bought.
        int confirmText;
        int doneText;
    };

    static constexpr int kBadges[] = {10, 15, 20, 30, 35, 40, 50};

    // The number of an event pack's bonus badge (its picture "%dpercent"):
    // the first of 10, 15, 20, 30, 35, 40, 50 that the bonus percentage
    // (int)((bonus - amount) / amount x 100) does not exceed, else 100 up to
    // 100 %, else 200. 0 (no badge) for an amount of 0 or below, which has no
    // percentage.
    static int BadgeNumber(int amount, int bonusAmount);
    // "$4.99": the gold tab's price in dollars, two decimals.
    static std::string GoldPriceText(double price);
    // The other tabs' price: the whole number in money format.
    static std::string PriceText(double price);
    // The kind's row; kinds 4, 5 and any other share the last (not buyable).
    static const PotionKind& PotionKindOf(int kind);
    // Kinds 1 and 2 cost honor points.
    static bool PaidWithHonor(int kind) { return PotionKindOf(kind).honor; }
};
