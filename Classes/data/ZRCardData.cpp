/*
 * Merges a server record into an owned card and picks the stat limits that match its awakening
 * grade. Values derived from the record, the class type and the graded picture name, are rebuilt
 * during the merge, so the order of those steps matters.
 */
#include "data/ZRCardData.h"

#include "data/ZRReply.h"

namespace {
// Picks one of three per-grade values; T(0) lets the int and float limits share the rule, so grade
// 0 or 4 yields 0.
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
    SetDataByJSON(ZRReply(json));
}

void ZRCardData::SetDataByJSON(const ZRReply& json) {
    json.Read("card_sq", card_sq);
    json.Read("card_nm_sq", card_nm_sq);
    std::string img;
    // Going through SetCardImgBase makes the name the new base as it stands. A record without a
    // picture leaves the earlier base for UpdateCardImg to work from.
    if (json.Read("card_img", img))
        SetCardImgBase(img);
    json.Read("card_affil", card_affil);
    json.Read("card_class", card_class);
    // Has to follow the card_class read, because the type is derived from that text.
    SetCardClass();
    json.Read("card_class_no", card_class_no);
    json.Read("first_hp", first_hp);
    json.Read("first_str", first_str);
    json.Read("first_int", first_int);
    json.Read("first_spd", first_spd);
    json.Read("using_slot", using_slot);
    json.Read("card_sex", card_sex);
    json.Read("card_rarity", card_rarity);
    json.Read("card_cost", card_cost);
    json.Read("mc_sq", mc_sq);
    json.Read("awk_grade", awk_grade);
    json.Read("plus_str", plus_str);
    json.Read("plus_int", plus_int);
    json.Read("plus_hp", plus_hp);
    json.Read("minus_spd", minus_spd);
    json.Read("max_hp", max_hp);
    json.Read("max_hp2", max_hp2);
    json.Read("max_hp3", max_hp3);
    json.Read("max_str", max_str);
    json.Read("max_str2", max_str2);
    json.Read("max_str3", max_str3);
    json.Read("max_int", max_int);
    json.Read("max_int2", max_int2);
    json.Read("max_int3", max_int3);
    json.Read("max_spd", max_spd);
    json.Read("max_spd2", max_spd2);
    json.Read("max_spd3", max_spd3);
    json.Read("skl_num", skl_num);
    json.Read("skl1_sq", skl1_sq);
    json.Read("skl2_sq", skl2_sq);
    json.Read("skl3_sq", skl3_sq);
    json.Read("dismiss_price", dismiss_price);
    json.Read("magic_no", magic_no);
    json.Read("card_expl_sq", card_expl_sq);
    // Runs after awk_grade is read, since the suffix depends on it: base "abc" at grade 2 becomes
    // "abc_2". With card_sq 0 the name stays without a grade update.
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
