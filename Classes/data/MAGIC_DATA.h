#pragma once
// One row of the magic table: who a magic reaches, who may cast it and the
// formulas of its effect. A plain value filled by ZRSQLite::GetMagicData;
// fields in the table's column order, then the type number the battle sets.
// The first column is the key that cards and boss patterns name; the second
// is the number the battle knows the magic by (a buff of the same magic).

#include <string>

struct MAGIC_DATA {
    int magic_no = 0;
    int magic_battle_no = 0;
    int magic_nm_sq = 0;
    int magic_expl_sq = 0;
    // Morale the cast costs.
    int magic_moral = 0;
    std::string magic_img;
    // "DBPLA" the caster, "DBASE"/"DBAST"/"DBAAL" own side, "DBESE"/"DBEST"/"DBEAL"/"DBEAO" enemies.
    std::string magic_target;
    // Required class and affiliation codes; empty means any card.
    std::string magic_class;
    std::string magic_affil;
    // Five-letter code such as "DEFIR".
    std::string magic_code;
    // Formulas over INT, ATK, SPD, ENEMY_INT, ENEMY_ATK.
    std::string magic_time;
    std::string magic_hp;
    std::string magic_atk;
    std::string magic_int;
    std::string magic_spd;
    std::string magic_dmg;
    std::string magic_sound;
    // Not stored: set by the battle from magic_code.
    int MagicType = -1;

    bool operator==(const MAGIC_DATA&) const = default;
};
