/*
 * Derives a card's battle values and its graded picture name from the stored fields. Each Reset
 * method computes afresh from base, bonus and rate or ratio, not from the last battle value, so
 * repeated calls do not compound. Rates and ratios must therefore be set before a Reset call to
 * count.
 */
#include "data/ZRCard.h"

#include "gx/core/Log.h"

int ZRCard::GetBattleMaxHP() const {
    // With 1000 HP and hp_rate 500 the sum is 1000 + 1000 * 0.05 = 1050.
    return ZRHeldInt::FromDouble(GetHP() + GetHP() * (hp_rate * 0.0001));
}

int ZRCard::ResetActiveHP() {
    battle_hp = GetBattleMaxHP();
    return battle_hp;
}

float ZRCard::ResetActiveSTR() {
    battle_str = static_cast<float>(GetSTR() + GetSTR() * (str_rate * 0.0001));
    return battle_str;
}

float ZRCard::ResetActiveINT() {
    battle_int = static_cast<float>(GetINT() + GetINT() * (int_rate * 0.0001));
    return battle_int;
}

float ZRCard::ResetActiveSPD() {
    battle_spd = GetSPD() * spd_ratio;
    return battle_spd;
}

int ZRCard::ResetArenaActiveHP() {
    // The same 1000 HP and hp_rate 500 give 1025 here, since the rate counts as 250.
    battle_hp = ZRHeldInt::FromDouble(GetHP() + GetHP() * (hp_rate * 0.5 * 0.0001));
    return battle_hp;
}

float ZRCard::ResetArenaActiveSTR() {
    battle_str = static_cast<float>(GetSTR() + GetSTR() * (str_rate * 0.5 * 0.0001));
    return battle_str;
}

float ZRCard::ResetArenaActiveINT() {
    battle_int = static_cast<float>(GetINT() + GetINT() * (int_rate * 0.5 * 0.0001));
    return battle_int;
}

float ZRCard::ResetArenaActiveSPD() {
    // Speed depends on spd_ratio and no bonus rate, so there is nothing to halve.
    return ResetActiveSPD();
}

void ZRCard::SetCardClass() {
    if (card_class == "ZBRID")
        card_class_type = 0;
    else if (card_class == "ZBARC")
        card_class_type = 1;
    else
        card_class_type = 2;
}

void ZRCard::SetCardImgBase(const std::string& name) {
    m_strImgBase = name;
    m_strImgMade = name;
    card_img = name;
}

void ZRCard::UpdateCardImg() {
    // A name assigned directly is adopted as the base; one that already
    // carries a grade's suffix (copied from a graded card) loses it first.
    if (card_img != m_strImgMade) {
        m_strImgBase = card_img;
        size_t n = m_strImgBase.size();
        // "abc_3" becomes "abc"; the n > 2 test keeps a bare "_3" from leaving an empty base.
        if (n > 2 && m_strImgBase[n - 2] == '_' && (m_strImgBase[n - 1] == '2' || m_strImgBase[n - 1] == '3'))
            m_strImgBase.resize(n - 2);
    }
    if (awk_grade >= 1 && awk_grade <= 3)
        card_img = GradedImgName(m_strImgBase, awk_grade);
    else
        gx::log("UpdateCardImg()... Out of Range.. awk_grade");
    // Recorded for an out-of-range grade too, so the next call recognises the name as already
    // handled and keeps the base.
    m_strImgMade = card_img;
}

std::string ZRCard::GradedImgName(const std::string& base, int grade) {
    if (grade == 2 || grade == 3)
        return base + "_" + std::to_string(grade);
    return base;
}
