#include "data/ZRTreasureData.h"

#include "data/ZRJsonField.h"

ZRTreasureData::ZRTreasureData(int trea_sq, int trea_cnt) : trea_sq(trea_sq), trea_cnt(trea_cnt) {}

ZRTreasureData::ZRTreasureData(const cJSON* json) {
    ZRJsonField::Int(json, "trea_sq", trea_sq);
    ZRJsonField::Int(json, "trea_cnt", trea_cnt);
}
