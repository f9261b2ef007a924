#pragma once
// One row of the arena AI's level table. A plain value filled by
// ZRSQLite::GetAiLevel; fields in the table's column order.

struct AI_LEVEL {
    int seq = 0;
    // Chances in whole percent (the table keeps fractions).
    int good = 0;
    int bad = 0;
    int evasion = 0;
    // HP fractions at which units retreat and advance, aggressive and defensive.
    float atk_back = 0;
    float def_back = 0;
    float atk_forward = 0;
    float def_forward = 0;
    int level = 0;

    bool operator==(const AI_LEVEL&) const = default;
};
