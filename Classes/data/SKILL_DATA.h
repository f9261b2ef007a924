#pragma once
// One row of the skill table: a code that moves one of a card's battle ratios
// by a value. A plain value filled by ZRSQLite::GetSkillData. The field order
// is not the column order: the icon (column 3) comes second.

#include <string>

struct SKILL_DATA {
    int skl_sq = 0;
    int skl_icon = 0;
    int skl_nm_sq = 0;
    int skl_expl_sq = 0;
    // "CADUP", "CADDN", "CASUP", "CAMDN" or "CACTN".
    std::string skl_code;
    float skl_value = 0;
    int skl_grade = 0;
    int skl_sort = 0;

    bool operator==(const SKILL_DATA&) const = default;
};
