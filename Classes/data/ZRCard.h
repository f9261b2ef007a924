#pragma once
// A general card as a battle needs it: identity, stats and their bonuses, the
// bonus rates, the skill factors and the values of the running battle.
// Reference counted (lists hold it in engine arrays) and a value: copying
// copies every field. Main thread.

#include "data/ZRHeldInt.h"
#include "data/ZRRecordRef.h"

#include <string>

class ZRCard : public ZRRecordRef {
public:
    ZRCard() = default;
    ZRCard(const ZRCard&) = default;
    ZRCard& operator=(const ZRCard&) = default;
    ~ZRCard() override = default;

    int card_rarity = 0;
    int awk_grade = 1;
    int card_sq = 0;
    int card_nm_sq = 0;
    int card_expl_sq = 0;
    // Picture name: the base name with the awakening grade's suffix.
    std::string card_img;
    std::string card_affil;
    std::string card_class;
    // From card_class: 0 cavalry, 1 archer, 2 lancer.
    int card_class_type = 0;
    int card_class_no = 0;
    int first_hp = 0;
    int first_str = 0;
    int first_int = 0;
    // Attack interval in seconds (lower is faster).
    float first_spd = 0;
    int plus_hp = 0;
    int plus_str = 0;
    int plus_int = 0;
    // Seconds taken off first_spd.
    float minus_spd = 0;
    // Bonus rates in 1/10000.
    int str_rate = 0;
    int int_rate = 0;
    int hp_rate = 0;
    int battle_hp = 0;
    float battle_str = 0;
    float battle_int = 0;
    float battle_spd = 0;
    int skl1_sq = 0;
    int skl2_sq = 0;
    int skl3_sq = 0;
    // Skill factors by code CADUP, CADDN, CASUP, CAMDN, CACTN.
    float atk_ratio = 1.0f;
    float def_ratio = 1.0f;
    float spd_ratio = 1.0f;
    float mdmg_ratio = 1.0f;
    float revival_ratio = 1.0f;
    bool battle_flag = false;
    // Damage dealt by ATK magic, INT magic, normal attacks; taken from each; healing done.
    int dmg_atk_magic = 0;
    int dmg_int_magic = 0;
    int dmg_attack = 0;
    int taken_atk_magic = 0;
    int taken_int_magic = 0;
    int taken_attack = 0;
    int heal_done = 0;

    // Base and bonus, held to the int range (both come from the server).
    int GetHP() const { return ZRHeldInt::Add(first_hp, plus_hp); }
    int GetSTR() const { return ZRHeldInt::Add(first_str, plus_str); }
    int GetINT() const { return ZRHeldInt::Add(first_int, plus_int); }
    float GetSPD() const { return first_spd - minus_spd; }
    int GetBattleMaxHP() const;

    int ResetActiveHP();
    float ResetActiveSTR();
    float ResetActiveINT();
    float ResetActiveSPD();
    // The arena counts half the bonus rates.
    int ResetArenaActiveHP();
    float ResetArenaActiveSTR();
    float ResetArenaActiveINT();
    float ResetArenaActiveSPD();

    void SetCardClass();
    // card_img becomes the picture of the awakening grade: the base name at
    // grade 1, the base name + "_2" or "_3" at grades 2 and 3. The base is the
    // name last given (SetCardImgBase, or a card_img assigned directly since
    // the last update, without a grade suffix it may carry), so updating
    // twice gives the same name.
    void UpdateCardImg();
    // The picture name of a base name at an awakening grade, the one rule of
    // the game's data for every screen: the whole base at grade 1 (and at a
    // grade outside 1..3), base + "_2" at 2, base + "_3" at 3. The card
    // table's names are nine characters, so the older "first nine + _3" of
    // grade 3 gives the same name for them.
    static std::string GradedImgName(const std::string& base, int grade);
    // The picture base name, as the server or the card table names it.
    void SetCardImgBase(const std::string& name);
    const std::string& GetCardImgBase() const { return m_strImgBase; }

private:
    std::string m_strImgBase;
    // What UpdateCardImg last wrote into card_img.
    std::string m_strImgMade;
};
