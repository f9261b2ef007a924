/*
 * Gives ArenaRankingScreen the constants of the victories board, in the same order as any SBoard:
 * world paths, then friends', own-rank list first in each pair.
 */
#include "arena/layerVictoriesRanking.h"

#include "gx/core/Create.h"

const ArenaRankingScreen::SBoard layerVictoriesRanking::kBoard{
    EARENA_RANKING_BOARD_VICTORIES,
    "nicon_043",
    {{"/arena/ARENA_WinMyRanking.php", "/arena/ARENA_WinTotalRanking.php"},
     {"/arena/ARENA_WinFriendMyRanking.php", "/arena/ARENA_WinFriendRanking.php"}},
    "/arena/ARENA_WinRankingReward.php",
    "win",
};

layerVictoriesRanking* layerVictoriesRanking::create() {
    return gx::initialised(new layerVictoriesRanking(), &layerVictoriesRanking::init);
}
