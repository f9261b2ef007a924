#pragma once
// A potion pack of the shop's potion tab: its potion kind ("ptn_sq", which
// also decides the currency: kinds 1 and 2 cost honor points, the others
// gold; ShopRules) and its whole price ("price"). See ST_ShopIcon. Main
// thread only.

#include "shop/ST_ShopIcon.h"

class ST_PotionIcon : public ST_ShopIcon {
public:
    // Autoreleased.
    explicit ST_PotionIcon(const ZRReply& pack);

    double Price() const override { return price; }

    int ptn_sq = 0;
    int price = 0;
};
