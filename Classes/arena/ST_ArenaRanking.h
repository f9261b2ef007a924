#pragma once
// One row of an arena ranking: the player's leader card (none when the row
// carries no card), number, nickname, level, rank and score (points or
// wins, by the board), and what the row needs of the player's account key:
// whether it is the player's own row, and the key itself only when it marks
// a Facebook player (for the picture). Other keys are dropped as the row is
// read; none is logged or sent on.
//
// Autoreleased when constructed; the ranking list retains it; it retains
// its card. Main thread.

#include "data/ZRCardData.h"

#include "gx/core/Ref.h"

#include <string>

class ZRReply;

// Which ranking a screen shows.
enum EARENA_RANKING_BOARD_KIND : int {
    EARENA_RANKING_BOARD_POINTS = 0,
    EARENA_RANKING_BOARD_VICTORIES = 1,
};
// Which list of a tab.
enum EARENA_RANKING_TYPE : int {
    EARENA_RANKING_TYPE_AROUND_ME = 0,
    EARENA_RANKING_TYPE_TOP = 1,
};
// Which tab a list (and its rows) is for.
enum EARENA_RANKING_KIND : int {
    EARENA_RANKING_KIND_WORLD = 0,
    EARENA_RANKING_KIND_FRIENDS = 1,
};

class ST_ArenaRanking : public gx::Ref {
public:
    // An element of "ranking_data": the card from the element itself, "ranking",
    // the score under `scoreKey` ("score" or "win"), "user_sq", "user_lvl",
    // "user_nick" and "user_playerkey", compared with `ownKey`.
    ST_ArenaRanking(const ZRReply& element, EARENA_RANKING_BOARD_KIND board, EARENA_RANKING_KIND kind,
                    const char* scoreKey, const std::string& ownKey);
    ~ST_ArenaRanking() override;
    ST_ArenaRanking(const ST_ArenaRanking&) = delete;
    ST_ArenaRanking& operator=(const ST_ArenaRanking&) = delete;

    // A friend's row that is not the player's own offers a battle.
    bool CanChallenge() const { return m_eKind == EARENA_RANKING_KIND_FRIENDS && !m_bSelf; }

    ZRCardData* m_pCard = nullptr; // retained; null without a card
    int user_sq = 0;
    std::string user_nick;
    int user_lvl = 0;
    int ranking = 0;
    int score = 0;
    // The row's key when it marks a Facebook player ("fbook."), else "".
    std::string m_strFacebookKey;
    bool m_bSelf = false;
    EARENA_RANKING_BOARD_KIND m_eBoardKind = EARENA_RANKING_BOARD_POINTS;
    EARENA_RANKING_KIND m_eKind = EARENA_RANKING_KIND_WORLD;
};
