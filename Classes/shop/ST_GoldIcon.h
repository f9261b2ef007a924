#pragma once
// A gold pack of the shop's gold tab, bought with real money through the
// store: its product id ("pr_productid") and its price in dollars ("price",
// a decimal). See ST_ShopIcon. Main thread only.

#include "shop/ST_ShopIcon.h"

#include <string>

class ST_GoldIcon : public ST_ShopIcon {
public:
    // Autoreleased.
    explicit ST_GoldIcon(const ZRReply& pack);

    double Price() const override { return price; }

    std::string pr_productid;
    float price = 0;
};
