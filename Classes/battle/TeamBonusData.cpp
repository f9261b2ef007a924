#include "battle/TeamBonusData.h"

#include "data/ZRJsonField.h"

using ZRJsonField::Int;
using ZRJsonField::String;

TeamBonusData* TeamBonusData::create() {
    auto* bonus = new TeamBonusData();
    bonus->autorelease();
    return bonus;
}

void TeamBonusData::SetData(const cJSON* json) {
    if (!json)
        return;
    Int(json, "bonus_sq", bonus_sq);
    Int(json, "bonus_nm_sq", bonus_nm_sq);
    String(json, "bonus_checktype", bonus_checktype);
    Int(json, "value1", value1);
    Int(json, "value2", value2);
    Int(json, "value3", value3);
    String(json, "bonus_type", bonus_type);
    Int(json, "bonus_value", bonus_value);
    String(json, "bonus_type2", bonus_type2);
    Int(json, "bonus_value2", bonus_value2);
    String(json, "bonus_type3", bonus_type3);
    Int(json, "bonus_value3", bonus_value3);
    Int(json, "bonus_desc_sq", bonus_desc_sq);
}
