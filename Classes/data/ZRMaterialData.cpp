/*
 * Fills a material record from an item table row or from a server reply; the row constructor
 * leaves item_cnt alone because only a reply carries a count.
 */
#include "data/ZRMaterialData.h"

#include "data/ZRReply.h"

ZRMaterialData::ZRMaterialData(const ITEM_DATA& row) {
    item_sq = row.itm_sq;
    itm_nm_sq = row.itm_nm_sq;
    itm_rarity = row.itm_rarity;
    bg_img = row.bg_img;
    itm_type = row.itm_type;
    itm_loss_rate = row.itm_loss_rate;
    itm_trea_sq = row.itm_trea_sq;
    trea_piece = row.trea_piece;
    buy_price = row.buy_price;
    sell_price = row.sell_price;
}

void ZRMaterialData::SetDataByJSON(const cJSON* json) {
    // Anything but a JSON object, null included, becomes an empty view, so every field then keeps
    // its value.
    SetDataByJSON(ZRReply(json));
}

void ZRMaterialData::SetDataByJSON(const ZRReply& json) {
    json.Read("item_sq", item_sq);
    json.Read("item_cnt", item_cnt);
    json.Read("itm_nm_sq", itm_nm_sq);
    json.Read("itm_rarity", itm_rarity);
    json.Read("bg_img", bg_img);
    json.Read("itm_type", itm_type);
    json.Read("itm_loss_rate", itm_loss_rate);
    json.Read("itm_trea_sq", itm_trea_sq);
    json.Read("trea_piece", trea_piece);
    json.Read("buy_price", buy_price);
    json.Read("sell_price", sell_price);
}
