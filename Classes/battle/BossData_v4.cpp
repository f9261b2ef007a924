/*
 * Copies one boss's values from a reply object into the inherited card fields and into three
 * parallel pattern arrays. The getters then read those arrays by index, and a null or unusable
 * object leaves everything as it was.
 */
#include "battle/BossData_v4.h"

#include "battle/BattleUtil.h"
#include "data/ZRReply.h"

#include <string>

void BossData_v4::SetData(const cJSON* object) {
    const ZRReply json(object);
    if (!json)
        return;
    json.Read("bs_card_sq", card_sq);
    json.Read("bs_nm_sq", card_nm_sq);
    std::string img;
    // The picture is replaced only when its key was read, after PlainPictureName has converted the
    // name.
    if (json.Read("bs_card_img", img))
        SetCardImgBase(BattleUtil::PlainPictureName(img));
    json.Read("bs_card_affil", card_affil);
    json.Read("bs_card_class", card_class);
    json.Read("bs_hp", first_hp);
    json.Read("bs_str", first_str);
    json.Read("bs_int", first_int);
    json.Read("bs_spd", first_spd);
    for (int i = 0; i < kPatternCount; ++i) {
        // The keys count from 1 and the arrays from 0, so index 0 reads "bs_magic1_type" and index
        // 2 reads "bs_magic3_type".
        const std::string prefix = "bs_magic" + std::to_string(i + 1) + "_";
        json.Read((prefix + "type").c_str(), m_nPatternType[i]);
        json.Read((prefix + "value").c_str(), m_nPatternValue[i]);
        json.Read((prefix + "no").c_str(), m_nPatternMagic[i]);
    }
}

int BossData_v4::getPatternType(int index) const {
    return index >= 0 && index < kPatternCount ? m_nPatternType[index] : -1;
}

int BossData_v4::getPatternValue(int index) const {
    return index >= 0 && index < kPatternCount ? m_nPatternValue[index] : -1;
}

int BossData_v4::getPatternMagic(int index) const {
    return index >= 0 && index < kPatternCount ? m_nPatternMagic[index] : -1;
}

bool BossData_v4::isPatternExist(int type) const {
    // Slots that were never filled hold type 0, so asking for type 0 finds them too.
    for (int t : m_nPatternType) {
        if (t == type)
            return true;
    }
    return false;
}
