/*
 * Copies a bonus record from a server reply into fields named like its keys; create makes the
 * empty record and SetData fills it.
 */
#include "battle/TeamBonusData.h"

#include "data/ZRReply.h"

TeamBonusData* TeamBonusData::create() {
    auto* bonus = new TeamBonusData();
    bonus->autorelease();
    return bonus;
}

void TeamBonusData::SetData(const ZRReply& json) {
    // A reply that tests false changes nothing in the record.
    if (!json)
        return;
    json.Read("bonus_sq", bonus_sq);
    json.Read("bonus_nm_sq", bonus_nm_sq);
    json.Read("bonus_checktype", bonus_checktype);
    json.Read("value1", value1);
    json.Read("value2", value2);
    json.Read("value3", value3);
    json.Read("bonus_type", bonus_type);
    json.Read("bonus_value", bonus_value);
    json.Read("bonus_type2", bonus_type2);
    json.Read("bonus_value2", bonus_value2);
    json.Read("bonus_type3", bonus_type3);
    json.Read("bonus_value3", bonus_value3);
    json.Read("bonus_desc_sq", bonus_desc_sq);
}
