/*
 * Adds the potion kind and a price clamped to the int range before it is narrowed.
 */
#include "shop/ST_PotionIcon.h"

#include "data/ZRReply.h"

#include <climits>

ST_PotionIcon::ST_PotionIcon(const ZRReply& pack) : ST_ShopIcon(pack) {
    ptn_sq = pack.Int("ptn_sq");
    price = static_cast<int>(pack.Clamped("price", 0, INT_MAX, 0));
}
