// ZRGameData: the owned cards and the three decks: look-ups, members and
// totals, automatic forming, sorting, the multi-selection and the card list
// request.

#include "data/ZRGameData.h"

#include "data/ZRHeldInt.h"
#include "gx/core/Log.h"
#include "network/ZRNetwork.h"

#include <algorithm>
#include <limits>

namespace {

// Array guard for every deck index used below; the sentinel for "no deck" and any other
// out-of-range number fail here instead of reaching the per-deck arrays.
bool ValidDeck(int deck) {
    return deck >= 0 && deck < ZRGameData::kDeckCount;
}

bool InDeck(const ZRCardData* card) {
    return card->using_slot != ZRGameData::kNoSlot;
}

// Orders cards by a kind's key; true when a goes before b. Deck cards come
// first in every kind.
bool SortsBefore(const ZRCardData* a, const ZRCardData* b, ESORT_KIND kind) {
    // When exactly one of the two is in a deck, that alone decides; the chosen kind only orders
    // cards within the deck group and within the rest.
    if (InDeck(a) != InDeck(b))
        return InDeck(a);
    switch (kind) {
    case ESORT_DECK:
        // Deck cards go by ascending slot code, so by deck and then position; the others go by
        // descending mc_sq.
        return InDeck(a) ? a->using_slot < b->using_slot : a->mc_sq > b->mc_sq;
    case ESORT_AFFIL:
        return a->card_affil > b->card_affil;
    case ESORT_RARITY_HIGH:
        return a->card_rarity > b->card_rarity;
    case ESORT_RARITY_LOW:
        return a->card_rarity < b->card_rarity;
    case ESORT_COST_HIGH:
        return a->card_cost > b->card_cost;
    case ESORT_COST_LOW:
        return a->card_cost < b->card_cost;
    case ESORT_STR:
        return a->GetSTR() > b->GetSTR();
    case ESORT_INT:
        return a->GetINT() > b->GetINT();
    case ESORT_HP:
        return a->GetHP() > b->GetHP();
    }
    // Equal keys return false for both orders, as a sort comparison must; the stable sort then
    // leaves such cards in their previous order.
    return false;
}

// HP share of a consumed card by how much rarer the target is.
double RarityGapFactor(int gap) {
    switch (gap) {
    case 1:
        return 0.75;
    case 2:
        return 0.5;
    case 3:
        return 0.4;
    case 4:
        return 0.3;
    case 5:
        return 0.25;
    // Covers a target of equal or lower rarity, where the gap is zero or negative, as well as gaps
    // above 5: the full share counts.
    default:
        return 1.0;
    }
}

} // namespace

ZRCardData* ZRGameData::GetCardDataByMcSq(int mcSq) const {
    for (ZRCardData* card : *m_pCardList)
        if (card->mc_sq == mcSq)
            return card;
    return nullptr;
}

// Slot id 0 means empty. An id with no owned card behind it also gives null, so callers can't tell
// the two apart from the result.
ZRCardData* ZRGameData::GetCardDataBySlotNo(int deck, int slot) const {
    if (!ValidDeck(deck) || slot < 0 || slot >= kDeckSlots || m_nDeckSlot[deck][slot] == 0)
        return nullptr;
    return GetCardDataByMcSq(m_nDeckSlot[deck][slot]);
}

// Rebuilds everything derived from the deck's slot ids: member pointers, totals and each member's
// using_slot. Call it after changing the ids or the owned list. The totals restart from zero, so
// repeated calls don't add up.
void ZRGameData::UpdateMembers(int deck) {
    if (!ValidDeck(deck))
        return;
    m_nDeckHP[deck] = 0;
    m_nDeckSTR[deck] = 0;
    m_nDeckINT[deck] = 0;
    m_fDeckSPD[deck] = 0;
    m_nDeckCost[deck] = 0;
    // One count serves all decks, so it describes the deck rebuilt last.
    m_nDeckMemberCount = 0;
    for (int slot = 0; slot < kDeckSlots; ++slot) {
        ZRCardData* card = GetCardDataBySlotNo(deck, slot);
        m_pDeckMember[deck][slot] = card;
        if (!card) {
            // Also drops an id whose card is no longer owned, so a stale id doesn't outlive this
            // call.
            m_nDeckSlot[deck][slot] = 0;
            continue;
        }
        m_nDeckHP[deck] = ZRHeldInt::Add(m_nDeckHP[deck], card->GetHP());
        m_nDeckSTR[deck] = ZRHeldInt::Add(m_nDeckSTR[deck], card->GetSTR());
        m_nDeckINT[deck] = ZRHeldInt::Add(m_nDeckINT[deck], card->GetINT());
        m_fDeckSPD[deck] += card->GetSPD();
        m_nDeckCost[deck] = ZRHeldInt::Add(m_nDeckCost[deck], card->card_cost);
        // Packs deck and slot into one number: deck 1, slot 2 becomes 12. SortsBefore relies on
        // this order.
        card->using_slot = deck * 10 + slot;
        ++m_nDeckMemberCount;
    }
}

// Compares pointers in the resolved members, so it reflects the last rebuild; IsInDeckSlots
// compares ids and sees slot changes at once.
bool ZRGameData::IsPartyMember(int deck, const ZRCardData* card) const {
    if (!ValidDeck(deck) || !card)
        return false;
    return std::find(std::begin(m_pDeckMember[deck]), std::end(m_pDeckMember[deck]), card) !=
           std::end(m_pDeckMember[deck]);
}

bool ZRGameData::IsInDeckSlots(int deck, const ZRCardData* card) const {
    // Empty slots hold 0, so a card with id 0 would otherwise match one of them.
    if (!ValidDeck(deck) || !card || card->mc_sq <= 0)
        return false;
    return std::find(std::begin(m_nDeckSlot[deck]), std::end(m_nDeckSlot[deck]), card->mc_sq) !=
           std::end(m_nDeckSlot[deck]);
}

bool ZRGameData::IsInAnyDeck(const ZRCardData* card) const {
    for (int deck = 0; deck < kDeckCount; ++deck)
        if (IsInDeckSlots(deck, card))
            return true;
    return false;
}

// Greedy fill of the current deck: strongest cards first, each taken if it still fits the cost
// budget and no other deck uses it. The owned list stays in strength order afterwards.
void ZRGameData::OptimaizeTeam() {
    if (m_pCardList->empty() || !ValidDeck(m_nCurDeck))
        return;
    m_pCardList->stableSort(
        [](const ZRCardData* a, const ZRCardData* b) { return a->GetSTR() > b->GetSTR(); });
    std::vector<ZRCardData*> taken;
    int budget = mem_cost;
    for (ZRCardData* card : *m_pCardList) {
        if (taken.size() >= static_cast<size_t>(kDeckSlots))
            break;
        bool elsewhere = false;
        for (int deck = 0; deck < kDeckCount; ++deck)
            elsewhere = elsewhere || (deck != m_nCurDeck && IsInDeckSlots(deck, card));
        // Too costly a card is skipped, not the end of the search: with a budget of 10 and costs
        // 6, 5, 4 in strength order, the 6 and the 4 are taken.
        if (elsewhere || card->card_cost > budget)
            continue;
        taken.push_back(card);
        budget -= card->card_cost;
    }
    // Slots beyond the cards taken are set to 0, which removes the deck's former members;
    // UpdateMembers then resolves the new ids.
    for (int slot = 0; slot < kDeckSlots; ++slot)
        m_nDeckSlot[m_nCurDeck][slot] = slot < static_cast<int>(taken.size()) ? taken[slot]->mc_sq : 0;
    UpdateMembers(m_nCurDeck);
}

// Clears the raw pointers to the card before the lists let go of it, since erasing may free it.
// Deck slot ids are left alone; the next UpdateMembers of that deck zeroes the one that no longer
// resolves.
bool ZRGameData::RemoveOwnedCard(ZRCardData* card) {
    if (!card || !m_pCardList->contains(card))
        return false;
    if (m_pSelectCard == card)
        m_pSelectCard = nullptr;
    RemoveMultiSelectCardData(card);
    for (ZRCardData*& slot : m_pSelectCardDatas)
        if (slot == card)
            slot = nullptr;
    for (auto& deck : m_pDeckMember)
        for (ZRCardData*& member : deck)
            if (member == card)
                member = nullptr;
    for (STeamBonus& bonus : m_TeamBonus)
        bonus.clear();
    m_pCandidateList->eraseObject(card);
    // Comes last: the pointer must not be used once the owned list has dropped it.
    m_pCardList->eraseObject(card);
    return true;
}

int ZRGameData::SettleSilver(bool hasBalance, long long balance, long long delta) {
    // A balance from the caller wins over the local sum. The sum is done in long long so that two
    // int-sized values can't overflow before the clamp; 100 silver with a delta of -300 settles at
    // 0.
    long long silver = hasBalance ? balance : static_cast<long long>(mem_silv) + delta;
    silver = std::clamp<long long>(silver, 0, std::numeric_limits<int>::max());
    mem_silv = static_cast<int>(silver);
    return mem_silv;
}

void ZRGameData::ChangeSortAllGeneral(bool candidates, ESORT_KIND kind) {
    // The kind is remembered even when it is outside the sortable range and the list stays as it
    // is.
    m_eSortKind = kind;
    if (kind < ESORT_DECK || kind > ESORT_HP)
        return;
    gx::RefVector<ZRCardData>& list = candidates ? *m_pCandidateList : *m_pCardList;
    list.stableSort([kind](const ZRCardData* a, const ZRCardData* b) { return SortsBefore(a, b, kind); });
}

// Repeats are not filtered: a card added twice counts twice in the HP total, and each removal
// takes out one entry.
void ZRGameData::AddMultiSelectCardData(ZRCardData* card) {
    if (card)
        m_vecMultiSelect.push_back(card);
}

void ZRGameData::RemoveMultiSelectCardData(ZRCardData* card) {
    auto it = std::find(m_vecMultiSelect.begin(), m_vecMultiSelect.end(), card);
    if (it != m_vecMultiSelect.end())
        m_vecMultiSelect.erase(it);
}

ZRCardData* ZRGameData::GetMultiSelectCardData(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vecMultiSelect.size()))
        return nullptr;
    return m_vecMultiSelect[i];
}

bool ZRGameData::IsMultiSelectCardData(const ZRCardData* card) const {
    return std::find(m_vecMultiSelect.begin(), m_vecMultiSelect.end(), card) != m_vecMultiSelect.end();
}

bool ZRGameData::CheckRareMultiSelectCard() const {
    return std::any_of(m_vecMultiSelect.begin(), m_vecMultiSelect.end(),
                       [](const ZRCardData* card) { return card->card_rarity > 2; });
}

int ZRGameData::GetMultiSelectCardDataPlusHP() const {
    if (!m_pSelectCard)
        return 0;
    int total = 0;
    for (const ZRCardData* card : m_vecMultiSelect) {
        double factor = RarityGapFactor(m_pSelectCard->card_rarity - card->card_rarity);
        double gain;
        if (card->card_rarity > 2)
            gain = (std::max(card->GetHP() - 1000, 0) / 2 + 50) * factor;
        else
            gain = card->card_rarity * 50 * factor;
        // The fraction is cut after each card, not at the end: two gains of 12.5 make 24, not 25.
        total = static_cast<int>(total + gain);
    }
    return total;
}

std::string ZRGameData::GetCardRarityImgFileName(int rarity) {
    // Indexed by rarity - 1. The names mix spaces and underscores, so they are listed whole rather
    // than built from a number.
    static const char* const kNames[] = {"icon 033", "icon_052", "icon 035",
                                         "icon_053", "icon 037", "icon 039"};
    if (rarity < 1 || rarity > 6) {
        gx::log("GetCardRarityImgFileName: no icon for rarity %d", rarity);
        return "";
    }
    return kNames[rarity - 1];
}

std::string ZRGameData::GetAwakeGradeImgFileName(int grade) {
    if (grade == 1 || grade == 2)
        return "icon 034";
    if (grade == 3 || grade == 4)
        return "icon 036";
    // Reached by every grade outside 1 to 4, zero and negative ones included.
    return "icon 038";
}

bool ZRGameData::Receive_MyCards() {
    ZRNetwork* request = PostBlocking("/home/EditHero_Heroes.php", "");
    if (!request)
        return false;
    return Res_Mycards(request);
}

bool ZRGameData::Res_Mycards(ZRNetwork* request) {
    if (!request || request->m_nStatus != ENETWORK_OK || !request->getResultJSONSynchronous()) {
        RequestErrorRetryMsg();
        return false;
    }
    const ZRReply reply(request->getResultJSONSynchronous());
    int result = 0;
    if (!ReadResult(reply.Json(), "Res_Mycards", result))
        return false;
    // Zero and negative results are refusals; the code itself selects the text of the error box.
    if (result <= 0) {
        gx::log("%s: return:%d", "Res_Mycards", result);
        RequestErrorData(result);
        return false;
    }
    const ZRReply::Rows cards = reply.List("cards_data_count", "cards_data");
    // A reply without cards leaves the owned list untouched rather than emptying it.
    if (!cards.Empty())
        ReplaceCards(cards);
    // Must follow ReplaceCards, as the totals and member pointers come from the new records; the
    // team bonus is worked out after that.
    UpdateMembers(m_nCurDeck);
    if (IsInitTeamBonusDB())
        CalcTeamBonus();
    return true;
}

void ZRGameData::ReplaceCards(const ZRReply::Rows& cards) {
    // What points into the list, by owned-card id, before the old records go.
    int selected = m_pCardList->contains(m_pSelectCard) ? m_pSelectCard->mc_sq : -1;
    // Keeps the selection's order; -1 marks a card outside the owned list, which has no new record
    // to be looked up.
    std::vector<int> multi;
    for (ZRCardData* card : m_vecMultiSelect)
        multi.push_back(m_pCardList->contains(card) ? card->mc_sq : -1);
    // Same indexes as multi, so an entry marked -1 can be put back by its old pointer.
    std::vector<ZRCardData*> foreign = m_vecMultiSelect;
    for (STeamBonus& bonus : m_TeamBonus)
        bonus.clear();

    m_pCardList->clear();
    for (const ZRReply item : cards) { // non-records are logged and skipped
        auto* card = new ZRCardData();
        card->SetDataByJSON(item);
        m_pCardList->pushBack(card);
        // The list holds its own reference after pushBack; this gives up the one from new, leaving
        // the list as owner.
        card->release();
    }

    // Becomes null if the new list lacks the card. A selection from outside the owned list is left
    // as it was.
    if (selected != -1)
        m_pSelectCard = GetCardDataByMcSq(selected);
    m_vecMultiSelect.clear();
    for (size_t i = 0; i < multi.size(); ++i) {
        ZRCardData* card = multi[i] == -1 ? foreign[i] : GetCardDataByMcSq(multi[i]);
        if (card)
            m_vecMultiSelect.push_back(card);
    }
    // The other decks' members follow their slot ids; UpdateMembers redoes the current one.
    for (int deck = 0; deck < kDeckCount; ++deck)
        for (int slot = 0; slot < kDeckSlots; ++slot)
            m_pDeckMember[deck][slot] = GetCardDataBySlotNo(deck, slot);
}

void ZRGameData::ClearSelectCardDatas() {
    // The cleared state is -1, not 0.
    m_nSelectCardCount = -1;
    for (ZRCardData*& slot : m_pSelectCardDatas)
        slot = nullptr;
}
