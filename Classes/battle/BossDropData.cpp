#include "battle/BossDropData.h"

#include "data/ZRJsonField.h"

#include <string>

namespace {

void ReadItem(const cJSON* json, const std::string& prefix, DropItem& item) {
    ZRJsonField::String(json, (prefix + "ctgr").c_str(), item.item_ctgr);
    ZRJsonField::Int(json, (prefix + "sq").c_str(), item.item_sq);
    ZRJsonField::Int(json, (prefix + "count").c_str(), item.item_count);
}

void ReadFlag(const cJSON* json, const char* key, bool& flag) {
    std::string text;
    if (ZRJsonField::String(json, key, text))
        flag = text == "Y";
}

} // namespace

void BossDropData::SetData(const cJSON* json, bool withRare, bool withMagicSilver) {
    if (!json)
        return;
    ReadItem(json, "normal1_", normal1);
    ReadItem(json, "normal2_", normal2);
    ReadItem(json, "rare1_", rare1);
    ReadItem(json, "rare2_", rare2);
    if (withRare) {
        normal1.rare = false;
        normal2.rare = false;
        rare1.rare = true;
        rare2.rare = true;
    }
    ZRJsonField::Int(json, "silv", silv);
    ZRJsonField::Int(json, "exp", exp);
    if (withMagicSilver)
        ZRJsonField::Int(json, "magic_silv", magic_silv);
    else
        magic_silv = 0;
    ReadFlag(json, "boss_drop_yn", boss_drop);
    ReadFlag(json, "sbs1_drop_yn", sbs1_drop);
    ReadFlag(json, "sbs2_drop_yn", sbs2_drop);
}
