/*
 * Reads one ranking row out of the reply and owns its card until the row is destroyed.
 */
#include "arena/ST_ArenaRanking.h"

#include "data/ZRReply.h"

ST_ArenaRanking::ST_ArenaRanking(const ZRReply& element, EARENA_RANKING_BOARD_KIND board,
                                 EARENA_RANKING_KIND kind, const char* scoreKey, const std::string& ownKey)
    : m_eBoardKind(board), m_eKind(kind) {
    autorelease();
    // The reference from new is the row's own, so no retain follows; it is released either just
    // below or in the destructor.
    auto* card = new ZRCardData();
    card->SetDataByJSON(element.Json());
    if (card->IsData())
        card->release(); // the row has no card
    else
        m_pCard = card;
    ranking = element.Int("ranking");
    score = element.Int(scoreKey);
    user_sq = element.Int("user_sq");
    user_lvl = element.Int("user_lvl");
    user_nick = element.Text("user_nick");
    const std::string key = element.Text("user_playerkey");
    // Without the empty test, a row lacking a key would pass for the player's own whenever ownKey
    // is empty too.
    m_bSelf = !key.empty() && key == ownKey;
    if (key.find("fbook.") != std::string::npos)
        m_strFacebookKey = key;
}

ST_ArenaRanking::~ST_ArenaRanking() {
    if (m_pCard)
        m_pCard->release();
}
