// ZRGameData: the team bonuses of the current deck.

#include "data/ZRGameData.h"

#include "data/ZRSQLite.h"

#include <algorithm>

// Loads the bonus rows that CalcTeamBonus searches. Without a database the list stays empty and no
// bonus is found.
void ZRGameData::OpenTeamBonusDB() {
    m_vecTeamBonusData.clear();
    if (g_pDataDB)
        g_pDataDB->GetTeamBonusData(m_vecTeamBonusData, 0);
}

// Rows and results are cleared together because each nIndex is a position in the row list.
void ZRGameData::CloseTeamBonusDB() {
    m_vecTeamBonusData.clear();
    for (STeamBonus& bonus : m_TeamBonus)
        bonus.clear();
}

// Works in three passes: find up to two rows that name the leader, look for their cards in the
// deck, then look for the rest among all owned cards. Run it again after the deck, the card list
// or the rows change.
void ZRGameData::CalcTeamBonus() {
    for (STeamBonus& bonus : m_TeamBonus)
        bonus.clear();
    if (m_nCurDeck < 0 || m_nCurDeck >= kDeckCount)
        return;
    ZRCardData* const* members = m_pDeckMember[m_nCurDeck];
    const ZRCardData* leader = members[0];
    if (!leader)
        return;
    // The leader's first two bonuses; the index is the row's place, which
    // stays right when bonus numbers have gaps.
    int filled = 0;
    // If the leader appears in rows 2, 5 and 8, the two entries get 2 and 5 and the search stops.
    for (size_t row = 0; row < m_vecTeamBonusData.size() && filled < 2; ++row) {
        const TEAMBONUS_DATA& data = m_vecTeamBonusData[row];
        if (data.bonus_card1 == leader->card_sq || data.bonus_card2 == leader->card_sq ||
            data.bonus_card3 == leader->card_sq)
            m_TeamBonus[filled++].nIndex = static_cast<int>(row);
    }
    for (int i = 0; i < filled; ++i) {
        STeamBonus& bonus = m_TeamBonus[i];
        const TEAMBONUS_DATA& data = m_vecTeamBonusData[bonus.nIndex];
        const int ids[3] = {data.bonus_card1, data.bonus_card2, data.bonus_card3};
        for (int c = 0; c < 3; ++c) {
            for (int slot = 0; slot < kDeckSlots; ++slot) {
                if (members[slot] && members[slot]->card_sq == ids[c]) {
                    bonus.nCardState[c] = STeamBonus::STATE_IN_DECK;
                    bonus.pCard[c] = members[slot];
                    break;
                }
            }
        }
        auto all = [&bonus] {
            return std::all_of(std::begin(bonus.nCardState), std::end(bonus.nCardState),
                               [](int state) { return state != STeamBonus::STATE_MISSING; });
        };
        // With all three cards in the deck there is nothing left to look for, so the walk through
        // the owned cards is skipped.
        if (std::all_of(std::begin(bonus.nCardState), std::end(bonus.nCardState),
                        [](int state) { return state == STeamBonus::STATE_IN_DECK; })) {
            bonus.nState = STeamBonus::STATE_IN_DECK;
            continue;
        }
        for (ZRCardData* card : *m_pCardList) {
            for (int c = 0; c < 3; ++c) {
                // Only missing cards are filled in, so a card found in the deck is not lowered to
                // merely owned, and the first owned copy is the one kept.
                if (bonus.nCardState[c] == STeamBonus::STATE_MISSING && card->card_sq == ids[c]) {
                    bonus.nCardState[c] = STeamBonus::STATE_OWNED;
                    bonus.pCard[c] = card;
                }
            }
        }
        if (all())
            bonus.nState = STeamBonus::STATE_OWNED;
    }
}

const STeamBonus* ZRGameData::GetTeamBonus(int i) const {
    return i >= 0 && i < 2 ? &m_TeamBonus[i] : nullptr;
}

// Gives null for an entry without a row. The pointer refers into m_vecTeamBonusData, so do not
// hold it across OpenTeamBonusDB or CloseTeamBonusDB.
const TEAMBONUS_DATA* ZRGameData::GetTeamBonusData(int i) const {
    const STeamBonus* bonus = GetTeamBonus(i);
    if (!bonus || bonus->nIndex < 0 || bonus->nIndex >= static_cast<int>(m_vecTeamBonusData.size()))
        return nullptr;
    return &m_vecTeamBonusData[bonus->nIndex];
}
