#pragma once
// One row of the card table: a general as the game data defines it, before
// anyone owns it. A plain value filled by ZRSQLite::GetCardDataAll; fields in
// the table's column order.

#include <string>

struct CARD_DATA {
    int card_sq = 0;
    int card_nm_sq = 0;
    int card_expl_sq = 0;
    // 1..6.
    int card_rarity = 0;
    // Base name of the card pictures.
    std::string card_img;
    int card_cost = 0;
    int card_class_no = 0;
    // "ZAWEI", "ZASHU", "ZAKUR" or "ZAETC".
    std::string card_affil;
    // "ZBRID" cavalry, "ZBARC" archer, "ZBLAN" lancer.
    std::string card_class;
    std::string card_sex;
    int first_hp = 0;
    int first_str = 0;
    int first_int = 0;
    // Limits at awakening grades 1, 2 and 3.
    int max_hp = 0;
    int max_hp2 = 0;
    int max_hp3 = 0;
    int max_str = 0;
    int max_str2 = 0;
    int max_str3 = 0;
    int max_int = 0;
    int max_int2 = 0;
    int max_int3 = 0;
    // Attack interval in seconds (lower is faster) and its limits.
    float first_spd = 0;
    float max_spd = 0;
    float max_spd2 = 0;
    float max_spd3 = 0;
    int skl_num = 0;
    int skl1_sq = 0;
    int skl2_sq = 0;
    int skl3_sq = 0;
    int magic_no = 0;
    int dismiss_price = 0;
    int card_exp = 0;
    int card_open = 0;

    bool operator==(const CARD_DATA&) const = default;
};
