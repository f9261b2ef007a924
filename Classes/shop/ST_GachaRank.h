#pragma once
// One line of the scout screen's rank ticker: another player's pull, their
// nick, the offer type (EGACHA_TYPE), the drawn card's name text id and its
// rarity (1..6). Engine reference-counted, autoreleased when made; the
// screen's ticker keeps its lines. Main thread only.

#include "gx/core/Ref.h"

#include <string>

class ST_GachaRank : public gx::Ref {
public:
    // Autoreleased.
    ST_GachaRank(const std::string& nick, int type, int cardNameTextId, int rarity);

    std::string mem_nick;
    int g_type = 0;
    int card_nm_sq = 0;
    int card_rarity = 0;
};
