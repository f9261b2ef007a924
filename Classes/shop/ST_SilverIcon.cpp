/*
 * Adds a price clamped to the int range to the shared pack fields.
 */
#include "shop/ST_SilverIcon.h"

#include "data/ZRReply.h"

#include <climits>

ST_SilverIcon::ST_SilverIcon(const ZRReply& pack) : ST_ShopIcon(pack) {
    price = static_cast<int>(pack.Clamped("price", 0, INT_MAX, 0));
}
