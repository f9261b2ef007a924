/*
 * Fills a treasure entry from plain numbers or from a reply; the cJSON form wraps its node in a
 * ZRReply first and delegates.
 */
#include "data/ZRTreasureData.h"

#include "data/ZRReply.h"

ZRTreasureData::ZRTreasureData(int trea_sq, int trea_cnt) : trea_sq(trea_sq), trea_cnt(trea_cnt) {}

ZRTreasureData::ZRTreasureData(const cJSON* json) : ZRTreasureData(ZRReply(json)) {}

ZRTreasureData::ZRTreasureData(const ZRReply& json) {
    json.Read("trea_sq", trea_sq);
    json.Read("trea_cnt", trea_cnt);
}
