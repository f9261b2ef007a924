/*
 * Adds the seal pack's clamped price and its percentage, which is taken without a clamp.
 */
#include "shop/ST_SealIcon.h"

#include "data/ZRReply.h"

#include <climits>

ST_SealIcon::ST_SealIcon(const ZRReply& pack) : ST_ShopIcon(pack) {
    price = static_cast<int>(pack.Clamped("price", 0, INT_MAX, 0));
    add_per = pack.Int("add_per");
}
