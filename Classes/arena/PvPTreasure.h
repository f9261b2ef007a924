#pragma once
// One row of the treasure-piece robbery's treasure list: the treasure, the
// count the server sent (kept, not shown) and its row of the treasure
// table. Reference counted (the list retains its rows); main thread.

#include "data/TREASURE_DATA.h"

#include "gx/core/Ref.h"

class PvPTreasure : public gx::Ref {
public:
    // Autoreleased.
    static PvPTreasure* create(int treaSq, int count, const TREASURE_DATA& row);

    int trea_sq = 0;
    int trea_cnt = 0;
    TREASURE_DATA m_Treasure;
};
