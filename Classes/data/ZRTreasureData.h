#pragma once
// An owned treasure: which one and how many. Created with new (count 1); the
// caller hands it to a list (ZRGameData::m_pTreasureList owns its entries)
// and releases its own reference. Main thread.

#include "gx/core/Ref.h"

struct cJSON;
class ZRReply;

class ZRTreasureData : public gx::Ref {
public:
    ZRTreasureData(int trea_sq, int trea_cnt);
    // "trea_sq" and "trea_cnt", as strings or numbers; a missing key gives 0.
    explicit ZRTreasureData(const ZRReply& json);
    explicit ZRTreasureData(const cJSON* json);
    ~ZRTreasureData() override = default;

    int trea_sq = 0;
    int trea_cnt = 0;
};
