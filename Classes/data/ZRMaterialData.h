#pragma once
// An owned material, treasure piece or seal, as the server lists it or as the
// item table defines it. Created with new (count 1); the caller hands it to a
// list (ZRGameData::m_pMaterialList owns its entries) and releases its own
// reference. Main thread.

#include "data/ITEM_DATA.h"
#include "data/ZRItem.h"

#include <string>

struct cJSON;
class ZRReply;

class ZRMaterialData : public ZRItem {
public:
    ZRMaterialData() = default;
    // The row's columns; the count is 0.
    explicit ZRMaterialData(const ITEM_DATA& row);

    int itm_loss_rate = 0;
    // The treasure a piece belongs to; 0 for other items.
    int itm_trea_sq = 0;
    std::string trea_piece;
    int buy_price = 0;
    int sell_price = 0;

    // Sets each field whose key is present (numbers as strings or numbers);
    // the others keep their value.
    void SetDataByJSON(const ZRReply& json);
    void SetDataByJSON(const cJSON* json);
};
