/*
 * Adds the product id and price to the shared fields; a negative or NaN price fails the comparison
 * and becomes 0.
 */
#include "shop/ST_GoldIcon.h"

#include "data/ZRReply.h"

ST_GoldIcon::ST_GoldIcon(const ZRReply& pack) : ST_ShopIcon(pack) {
    pr_productid = pack.Text("pr_productid");
    const float read = pack.Float("price");
    price = read > 0 ? read : 0;
}
