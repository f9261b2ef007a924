#pragma once
// One row of the treasure-piece robbery's treasure list: the treasure, the
// count the server sent (kept, not shown) and its row of the treasure
// table. Reference counted (the list retains its rows); main thread.

#include "data/TREASURE_DATA.h"

#include "gx/core/Ref.h"

#include <string>

class PvPTreasure : public gx::Ref {
public:
    // Autoreleased.
    static PvPTreasure* create(int treaSq, int count, const TREASURE_DATA& row);
    // The shared grade icon of a treasure grade: "icon NNN", numbered grade + 13.
    static std::string GradeIcon(int grade);

    int trea_sq = 0;
    int trea_cnt = 0;
    TREASURE_DATA m_Treasure;
};
