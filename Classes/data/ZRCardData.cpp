#include "data/ZRCardData.h"

#include "data/ZRJsonField.h"

namespace {
template <class T> T ByGrade(int grade, T g1, T g2, T g3) {
    switch (grade) {
    case 1:
        return g1;
    case 2:
        return g2;
    case 3:
        return g3;
    default:
        return T(0);
    }
}
} // namespace

void ZRCardData::SetDataByJSON(const cJSON* json) {
    using namespace ZRJsonField;
    Int(json, "card_sq", card_sq);
    Int(json, "card_nm_sq", card_nm_sq);
    std::string img;
    if (String(json, "card_img", img))
        SetCardImgBase(img);
    String(json, "card_affil", card_affil);
    String(json, "card_class", card_class);
    SetCardClass();
    Int(json, "card_class_no", card_class_no);
    Int(json, "first_hp", first_hp);
    Int(json, "first_str", first_str);
    Int(json, "first_int", first_int);
    Float(json, "first_spd", first_spd);
    Int(json, "using_slot", using_slot);
    String(json, "card_sex", card_sex);
    Int(json, "card_rarity", card_rarity);
    Int(json, "card_cost", card_cost);
    Int(json, "mc_sq", mc_sq);
    Int(json, "awk_grade", awk_grade);
    Int(json, "plus_str", plus_str);
    Int(json, "plus_int", plus_int);
    Int(json, "plus_hp", plus_hp);
    Float(json, "minus_spd", minus_spd);
    Int(json, "max_hp", max_hp);
    Int(json, "max_hp2", max_hp2);
    Int(json, "max_hp3", max_hp3);
    Int(json, "max_str", max_str);
    Int(json, "max_str2", max_str2);
    Int(json, "max_str3", max_str3);
    Int(json, "max_int", max_int);
    Int(json, "max_int2", max_int2);
    Int(json, "max_int3", max_int3);
    Float(json, "max_spd", max_spd);
    Float(json, "max_spd2", max_spd2);
    Float(json, "max_spd3", max_spd3);
    Int(json, "skl_num", skl_num);
    Int(json, "skl1_sq", skl1_sq);
    Int(json, "skl2_sq", skl2_sq);
    Int(json, "skl3_sq", skl3_sq);
    Int(json, "dismiss_price", dismiss_price);
    Int(json, "magic_no", magic_no);
    Int(json, "card_expl_sq", card_expl_sq);
    if (card_sq != 0)
        UpdateCardImg();
}

int ZRCardData::GetMaxHP() const {
    return ByGrade(awk_grade, max_hp, max_hp2, max_hp3);
}

int ZRCardData::GetMaxSTR() const {
    return ByGrade(awk_grade, max_str, max_str2, max_str3);
}

int ZRCardData::GetMaxINT() const {
    return ByGrade(awk_grade, max_int, max_int2, max_int3);
}

float ZRCardData::GetMaxSPD() const {
    return ByGrade(awk_grade, max_spd, max_spd2, max_spd3);
}
