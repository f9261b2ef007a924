#pragma once
// The arena ranking by score points (hub main layer 15): the world and
// friends' rankings by points and the season's point rewards
// (ArenaRankingScreen). Main thread only.

#include "arena/ArenaRankingScreen.h"

class layerArenaRanking : public ArenaRankingScreen {
public:
    static const SBoard kBoard;

    // Autoreleased, with the world top list asked for; null when it cannot be made.
    static layerArenaRanking* create();

protected:
    layerArenaRanking() : ArenaRankingScreen(kBoard) {}
};
