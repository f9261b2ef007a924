/*
 * Fills a reward record from a reply object: four drops through one prefixed reader, then the
 * amounts and the chest flags. The two switches let callers with different replies share this
 * reader.
 */
#include "battle/BossDropData.h"

#include "data/ZRReply.h"

#include <string>

namespace {

void ReadItem(const ZRReply& json, const std::string& prefix, DropItem& item) {
    json.Read((prefix + "ctgr").c_str(), item.item_ctgr);
    json.Read((prefix + "sq").c_str(), item.item_sq);
    json.Read((prefix + "count").c_str(), item.item_count);
}

void ReadFlag(const ZRReply& json, const char* key, bool& flag) {
    std::string text;
    // Only "Y" sets the flag. Other text that is read clears it, and a key that can't be read
    // leaves it alone.
    if (json.Read(key, text))
        flag = text == "Y";
}

} // namespace

void BossDropData::SetData(const cJSON* object, bool withRare, bool withMagicSilver) {
    const ZRReply json(object);
    if (!json)
        return;
    // The prefix completes each key, as in "normal1_ctgr", "normal1_sq" and "normal1_count".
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
    json.Read("silv", silv);
    json.Read("exp", exp);
    if (withMagicSilver)
        json.Read("magic_silv", magic_silv);
    else
        magic_silv = 0;
    ReadFlag(json, "boss_drop_yn", boss_drop);
    ReadFlag(json, "sbs1_drop_yn", sbs1_drop);
    ReadFlag(json, "sbs2_drop_yn", sbs2_drop);
}
