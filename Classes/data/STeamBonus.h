#pragma once
// One team bonus of the current deck, as ZRGameData::CalcTeamBonus finds it.
// The card pointers point into the owned card list and are not retained. A
// plain value.

class ZRCard;

struct STeamBonus {
    // Overall and per-card states.
    enum {
        STATE_MISSING = 0, // overall: incomplete
        STATE_IN_DECK = 1, // all three cards are in the current deck
        STATE_OWNED = 2,   // all three are at least owned
    };

    // Row of ZRGameData::m_vecTeamBonusData; -1 none.
    int nIndex = -1;
    int nState = STATE_MISSING;
    int nCardState[3] = {0, 0, 0};
    ZRCard* pCard[3] = {nullptr, nullptr, nullptr};

    void clear() { *this = STeamBonus(); }
};
