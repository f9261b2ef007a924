#pragma once
// The arena ranking by victories (hub main layer 17): the world and
// friends' rankings by wins and the season's victory rewards
// (ArenaRankingScreen). Main thread only.

#include "arena/ArenaRankingScreen.h"

class layerVictoriesRanking : public ArenaRankingScreen {
public:
    static const SBoard kBoard;

    // Autoreleased, with the world top list asked for; null when it cannot be made.
    static layerVictoriesRanking* create();

protected:
    layerVictoriesRanking() : ArenaRankingScreen(kBoard) {}
};
