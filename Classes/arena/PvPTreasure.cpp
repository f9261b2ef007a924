#include "arena/PvPTreasure.h"

PvPTreasure* PvPTreasure::create(int treaSq, int count, const TREASURE_DATA& row) {
    auto* treasure = new PvPTreasure();
    treasure->autorelease();
    treasure->trea_sq = treaSq;
    treasure->trea_cnt = count;
    treasure->m_Treasure = row;
    return treasure;
}
