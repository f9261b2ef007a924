/*
 * Builds a treasure list row and names grade icons.
 */
#include "arena/PvPTreasure.h"

#include "ZRUTIL.h"

PvPTreasure* PvPTreasure::create(int treaSq, int count, const TREASURE_DATA& row) {
    auto* treasure = new PvPTreasure();
    treasure->autorelease();
    treasure->trea_sq = treaSq;
    treasure->trea_cnt = count;
    treasure->m_Treasure = row;
    return treasure;
}

std::string PvPTreasure::GradeIcon(int grade) {
    // Padded to three digits: grade 1 gives "014", while grade 87 gives "100" and needs no zeros.
    std::string number = std::to_string(grade + 13);
    if (number.size() < 3)
        number.insert(0, 3 - number.size(), '0');
    return ZRUTIL::GetResDir(11, "icon " + number);
}
