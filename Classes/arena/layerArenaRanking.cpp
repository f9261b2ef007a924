/*
 * Gives ArenaRankingScreen the constants of the points board, world paths before friends' and
 * own-rank list first in each pair; the class itself overrides nothing.
 */
#include "arena/layerArenaRanking.h"

#include "gx/core/Create.h"

const ArenaRankingScreen::SBoard layerArenaRanking::kBoard{
    EARENA_RANKING_BOARD_POINTS,
    "nicon_042",
    {{"/arena/ARENA_ScoreMyRanking.php", "/arena/ARENA_ScoreTotalRanking.php"},
     {"/arena/ARENA_ScoreFriendMyRanking.php", "/arena/ARENA_ScoreFriendRanking.php"}},
    "/arena/ARENA_ScoreRankingReward.php",
    "score",
};

layerArenaRanking* layerArenaRanking::create() {
    return gx::initialised(new layerArenaRanking(), &layerArenaRanking::init);
}
