#include "data/ZRCard.h"

#include "gx/core/Log.h"

int ZRCard::GetBattleMaxHP() const {
    return static_cast<int>(GetHP() + GetHP() * (hp_rate * 0.0001));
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
    battle_hp = static_cast<int>(GetHP() + GetHP() * (hp_rate * 0.5 * 0.0001));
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

void ZRCard::UpdateCardImg() {
    switch (awk_grade) {
    case 1:
        break;
    case 2:
        card_img += "_2";
        break;
    case 3:
        card_img = card_img.substr(0, 9) + "_3";
        break;
    default:
        gx::log("UpdateCardImg()... Out of Range.. awk_grade");
        break;
    }
}
