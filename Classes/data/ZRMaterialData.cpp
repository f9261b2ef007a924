#include "data/ZRMaterialData.h"

#include "data/ZRJsonField.h"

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
    using namespace ZRJsonField;
    Int(json, "item_sq", item_sq);
    Int(json, "item_cnt", item_cnt);
    Int(json, "itm_nm_sq", itm_nm_sq);
    Int(json, "itm_rarity", itm_rarity);
    String(json, "bg_img", bg_img);
    String(json, "itm_type", itm_type);
    Int(json, "itm_loss_rate", itm_loss_rate);
    Int(json, "itm_trea_sq", itm_trea_sq);
    String(json, "trea_piece", trea_piece);
    Int(json, "buy_price", buy_price);
    Int(json, "sell_price", sell_price);
}
