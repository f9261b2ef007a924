#pragma once
// One row of the treasure table: what a treasure does and what it is made
// of. A plain value filled by ZRSQLite::GetTreasureData; fields in the table's
// column order.

#include <string>

struct TREASURE_DATA {
    int trea_sq = 0;
    int trea_nm_sq = 0;
    // Picture name in the treasure folder.
    std::string trea_img;
    // 1..7, compared with a card's rarity.
    int trea_grade = 0;
    // "IAWEA" STR up, "IABOK" INT up, "IAHOS" SPD down, "IAAK1".."IAAK6" awakening.
    std::string trea_kind;
    // Gain per treasure, and the stat value beyond which it no longer helps.
    float trea_gain = 0;
    float trea_limit = 0;
    int trea_expl_sq = 0;
    // Three material item numbers (0 = none) with the amount of each.
    int mat1_sq = 0;
    int mat1_cnt = 0;
    int mat2_sq = 0;
    int mat2_cnt = 0;
    int mat3_sq = 0;
    int mat3_cnt = 0;
    // Silver per treasure made.
    int trea_price = 0;

    bool operator==(const TREASURE_DATA&) const = default;
};
