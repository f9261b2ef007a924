#pragma once
// A silver pack of the shop's silver tab, bought with gold: its price in
// gold ("price", whole). See ST_ShopIcon. Main thread only.

#include "shop/ST_ShopIcon.h"

class ST_SilverIcon : public ST_ShopIcon {
public:
    // Autoreleased.
    explicit ST_SilverIcon(const ZRReply& pack);

    double Price() const override { return price; }

    int price = 0;
};
