#include "social/ZRFriendData.h"

#include "data/ZRJsonField.h"

void ZRFriendData::SetDataByJSON(const cJSON* json) {
    using namespace ZRJsonField;
    ZRCardData::SetDataByJSON(json);
    Int(json, "mf_sq", mf_sq);
    Int(json, "frd_sq", frd_sq);
    Int(json, "mem_lvl", mem_lvl);
    Int(json, "ld_mc_sq", ld_mc_sq);
    String(json, "frd_nick", frd_nick);
    String(json, "last_connect_dttm", last_connect_dttm);
    String(json, "mem_playerkey", mem_playerkey);
}
