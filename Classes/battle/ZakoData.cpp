/*
 * Fills one encounter record from a server-style JSON object, reading field by field into the card
 * part it inherits and its own drop fields. The shared text buffer is used only after a read
 * succeeds, so a missing key can't pick up the previous key's text.
 */
#include "battle/ZakoData.h"

#include "battle/BattleUtil.h"
#include "data/ZRJsonField.h"

using ZRJsonField::Float;
using ZRJsonField::Int;
using ZRJsonField::String;

ZakoData* ZakoData::create() {
    auto* zako = new ZakoData();
    zako->autorelease();
    return zako;
}

void ZakoData::SetData(const cJSON* json) {
    if (!json)
        return;
    std::string text;
    if (String(json, "drop_type", text)) {
        // A present but unknown word resets the type to ZAKO_NONE; a missing key leaves it as it
        // was.
        m_eZakoType = text == "zako"     ? ZAKO_MONSTER
                      : text == "item"   ? ZAKO_ITEM
                      : text == "silver" ? ZAKO_SILVER
                                         : ZAKO_NONE;
    }
    Int(json, "card_sq", card_sq);
    Int(json, "card_nm_sq", card_nm_sq);
    Int(json, "card_class_no", card_class_no);
    if (String(json, "card_img", text))
        SetCardImgBase(BattleUtil::PlainPictureName(text));
    String(json, "card_affil", card_affil);
    // Read after card_class_no, so a class code in the record has the last say on the number.
    if (String(json, "card_class", card_class))
        SetCardClass();
    Int(json, "zk_str", first_str);
    Int(json, "zk_hp", first_hp);
    Float(json, "zk_spd", first_spd);
    Int(json, "zako_sq", zako_sq);
    Int(json, "zk_nm_sq", zk_nm_sq);
    Int(json, "silv", silv);
    Int(json, "exp", exp);
    // Only an exact "Y" gives true.
    if (String(json, "card_drop", text))
        card_drop = text == "Y";
    String(json, "item_ctgr", item_ctgr);
    Int(json, "item_val", item_val);
    Int(json, "item_cnt", item_cnt);
    if (String(json, "rare_item_yn", text))
        rare_item_yn = text == "Y";
}
