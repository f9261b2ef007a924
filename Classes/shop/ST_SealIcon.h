#pragma once
// A seal pack of the shop's seal tab, bought with gold: its whole price
// ("price") and its percentage ("add_per"). See ST_ShopIcon. Main thread
// only.

#include "shop/ST_ShopIcon.h"

class ST_SealIcon : public ST_ShopIcon {
public:
    // Autoreleased.
    explicit ST_SealIcon(const ZRReply& pack);

    double Price() const override { return price; }

    int price = 0;
    int add_per = 0;
};
