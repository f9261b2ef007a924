#include "battle/BossData_v4.h"

#include "battle/BattleUtil.h"
#include "data/ZRJsonField.h"

#include <string>

using ZRJsonField::Float;
using ZRJsonField::Int;
using ZRJsonField::String;

void BossData_v4::SetData(const cJSON* json) {
    if (!json)
        return;
    Int(json, "bs_card_sq", card_sq);
    Int(json, "bs_nm_sq", card_nm_sq);
    std::string img;
    if (String(json, "bs_card_img", img))
        SetCardImgBase(BattleUtil::PlainPictureName(img));
    String(json, "bs_card_affil", card_affil);
    String(json, "bs_card_class", card_class);
    Int(json, "bs_hp", first_hp);
    Int(json, "bs_str", first_str);
    Int(json, "bs_int", first_int);
    Float(json, "bs_spd", first_spd);
    for (int i = 0; i < kPatternCount; ++i) {
        const std::string prefix = "bs_magic" + std::to_string(i + 1) + "_";
        Int(json, (prefix + "type").c_str(), m_nPatternType[i]);
        Int(json, (prefix + "value").c_str(), m_nPatternValue[i]);
        Int(json, (prefix + "no").c_str(), m_nPatternMagic[i]);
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
    for (int t : m_nPatternType) {
        if (t == type)
            return true;
    }
    return false;
}
