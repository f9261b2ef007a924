// The owned cards and the three decks: members and totals, automatic
// forming within the cost limit, the nine sort orders, the HP that consumed
// cards give, and the team bonuses of the current deck.

#include "DatabaseWorld.h"

#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Builds small sets of cards and checks what ZRGameData makes of them. Add turns an OwnedCard,
// whose field order the brace lists follow, into a card in the owned list. Decks hold mc_sq ids in
// m_nDeckSlot; UpdateMembers resolves them into member pointers, totals and slot codes, and has to
// run after the slots are written and before CalcTeamBonus is checked. OptimaizeTeam writes the
// slots of the current deck itself and leaves members and totals up to date. The fixture starts
// each test with a new ZRGameData.
struct OwnedCard {
    int mc_sq;
    const char* affil;
    int rarity;
    int cost;
    int str;
    int intel;
    int hp;
    int slot;
    int card_sq;
};

class GameDataDecks : public ::testing::Test {
protected:
    void SetUp() override {
        ZRGameData::Release();
        data = ZRGameData::GetInst();
    }
    void TearDown() override { ZRGameData::Release(); }

    // A null list means the owned list. The list keeps its own reference, so the release after
    // pushBack drops only the one from new, and the returned pointer is borrowed: it is good only
    // as long as the list holds the card, not after clear().
    ZRCardData* Add(const OwnedCard& s, gx::RefVector<ZRCardData>* list = nullptr) {
        auto* card = new ZRCardData();
        card->mc_sq = s.mc_sq;
        card->card_affil = s.affil;
        card->card_rarity = s.rarity;
        card->card_cost = s.cost;
        // Split into base and bonus: the orders read the sums.
        card->first_str = s.str - s.str / 10;
        card->plus_str = s.str / 10;
        card->first_int = s.intel - 5;
        card->plus_int = 5;
        card->first_hp = s.hp - 1;
        card->plus_hp = 1;
        card->first_spd = 2.5f;
        // Speed is base minus reduction, 2.25 for each card. These values are exact in binary, so
        // sums of them are too.
        card->minus_spd = 0.25f;
        // 99 stands for a card in no deck. Otherwise the code is deck * 10 + slot, so 12 is slot 2
        // of deck 1.
        card->using_slot = s.slot;
        card->card_sq = s.card_sq;
        (list ? list : data->m_pCardList.get())->pushBack(card);
        card->release();
        return card;
    }
    // Cards with only what deck forming reads: STR and cost, ids 1, 2, ...
    void AddByStrAndCost(const std::vector<std::pair<int, int>>& cards) {
        int mc = 1;
        for (auto [str, cost] : cards)
            Add({mc++, "ZAWEI", 3, cost, str, 100, 1000, 99, 1001});
    }
    std::vector<int> Order(const gx::RefVector<ZRCardData>& list) const {
        std::vector<int> ids;
        for (const ZRCardData* card : list)
            ids.push_back(card->mc_sq);
        return ids;
    }
    std::vector<int> Deck(int deck) const {
        return std::vector<int>(std::begin(data->m_nDeckSlot[deck]), std::end(data->m_nDeckSlot[deck]));
    }

    // The fixture's members are destroyed after TearDown, so the database world still stands while
    // the game data is released.
    zrtest::DatabaseWorld world;
    ZRGameData* data = nullptr;
};

TEST_F(GameDataDecks, LookupsFindOwnedCardsAndNothingForEmptyOrUnknownSlots) {
    ZRCardData* a = Add({11, "ZAWEI", 3, 11, 300, 200, 1500, 99, 1006});
    Add({12, "ZASHU", 2, 8, 250, 200, 1200, 99, 1018});
    data->m_nDeckSlot[1][0] = 11;
    data->m_nDeckSlot[1][1] = 0;
    data->m_nDeckSlot[1][2] = 555;
    EXPECT_EQ(data->GetCardDataByMcSq(11), a);
    EXPECT_EQ(data->GetCardDataByMcSq(555), nullptr);
    EXPECT_EQ(data->GetCardDataBySlotNo(1, 0), a);
    EXPECT_EQ(data->GetCardDataBySlotNo(1, 1), nullptr);
    EXPECT_EQ(data->GetCardDataBySlotNo(1, 2), nullptr);
    // The pairs step just outside both ends: decks run from 0 to 2 and slots from 0 to 4. The
    // answer must be null instead of a read beside the table.
    for (auto [deck, slot] : {std::pair{-1, 0}, {3, 0}, {1, -1}, {1, 5}})
        EXPECT_EQ(data->GetCardDataBySlotNo(deck, slot), nullptr) << deck << "," << slot;
}

TEST_F(GameDataDecks, MembersAndTotalsComeFromTheSlotsAndASoldCardLeavesItsSlot) {
    ZRCardData* a = Add({1, "ZAWEI", 3, 11, 300, 200, 1500, 99, 1006});
    ZRCardData* b = Add({2, "ZASHU", 2, 8, 250, 180, 1200, 99, 1018});
    ZRCardData* c = Add({3, "ZAKUR", 5, 17, 424, 375, 2120, 99, 1023});
    ZRCardData* outside = Add({4, "ZAETC", 1, 5, 192, 165, 960, 7, 1039});
    // One id that nobody owns, one empty slot and three owned cards. The unknown 99999 is cleared
    // to 0, and the others keep their places: members are not moved up to close the gap.
    int slots[5] = {3, 99999, 0, 1, 2};
    std::copy(std::begin(slots), std::end(slots), data->m_nDeckSlot[2]);

    data->UpdateMembers(2);

    EXPECT_EQ(Deck(2), (std::vector<int>{3, 0, 0, 1, 2}));
    EXPECT_EQ(data->m_pDeckMember[2][0], c);
    EXPECT_EQ(data->m_pDeckMember[2][1], nullptr);
    EXPECT_EQ(data->m_pDeckMember[2][3], a);
    EXPECT_EQ(data->m_pDeckMember[2][4], b);
    EXPECT_EQ(data->m_nDeckMemberCount, 3);
    EXPECT_EQ(data->m_nDeckHP[2], 2120 + 1500 + 1200);
    EXPECT_EQ(data->m_nDeckSTR[2], 424 + 300 + 250);
    EXPECT_EQ(data->m_nDeckINT[2], 375 + 200 + 180);
    EXPECT_FLOAT_EQ(data->m_fDeckSPD[2], 3 * 2.25f);
    EXPECT_EQ(data->m_nDeckCost[2], 17 + 11 + 8);
    // Deck 2, slot 0 gives 2 * 10 + 0. The cards in slots 3 and 4 get 23 and 24 in the same way.
    EXPECT_EQ(c->using_slot, 20);
    EXPECT_EQ(a->using_slot, 23);
    EXPECT_EQ(b->using_slot, 24);
    // A card that left the deck keeps its slot code for the party screen to reset.
    EXPECT_EQ(outside->using_slot, 7);
    EXPECT_TRUE(data->IsPartyMember(2, a));
    EXPECT_FALSE(data->IsPartyMember(2, outside));
    EXPECT_FALSE(data->IsPartyMember(1, a));
    // Slots 1 and 2 hold null members here, so a plain pointer comparison would find null in the
    // deck; it has to be ruled out first.
    EXPECT_FALSE(data->IsPartyMember(2, nullptr));

    // Rebuilding after the totals were filled starts from zero.
    data->UpdateMembers(2);
    EXPECT_EQ(data->m_nDeckCost[2], 36);
    // There is no deck 3. The call must return before it resets anything, so the count of deck 2
    // is still there.
    data->UpdateMembers(3);
    EXPECT_EQ(data->m_nDeckMemberCount, 3);
}

// Five members at the top of the int range: the deck's totals stay there
// instead of wrapping negative.
TEST_F(GameDataDecks, TotalsOfStatsNearTheIntLimitAreHeldAtIt) {
    for (int mc = 1; mc <= 5; ++mc) {
        ZRCardData* card = Add({mc, "ZAWEI", 3, INT_MAX / 2, 300, 200, 1500, 99, 1006});
        // Add already gave each card bonuses of 30 STR, 5 INT and 1 HP. Base plus bonus therefore
        // passes INT_MAX on a single card, and that sum needs the same care as the total over
        // five.
        card->first_hp = card->first_str = card->first_int = INT_MAX;
        data->m_nDeckSlot[0][mc - 1] = mc;
    }
    data->UpdateMembers(0);
    EXPECT_EQ(data->m_nDeckMemberCount, 5);
    EXPECT_EQ(data->m_nDeckHP[0], INT_MAX);
    EXPECT_EQ(data->m_nDeckSTR[0], INT_MAX);
    EXPECT_EQ(data->m_nDeckINT[0], INT_MAX);
    EXPECT_EQ(data->m_nDeckCost[0], INT_MAX);
}

TEST_F(GameDataDecks, AutomaticFormingLeavesTheCardsOfTheOtherDecksWhereTheyAre) {
    data->m_pCardList->clear();
    data->mem_cost = 100;
    data->m_nCurDeck = 1;
    std::fill(std::begin(data->m_nDeckSlot[1]), std::end(data->m_nDeckSlot[1]), 0);
    AddByStrAndCost({{900, 5}, {800, 5}, {700, 5}, {600, 5}});
    // The two strongest stand in decks 0 and 2.
    std::fill(std::begin(data->m_nDeckSlot[0]), std::end(data->m_nDeckSlot[0]), 0);
    std::fill(std::begin(data->m_nDeckSlot[2]), std::end(data->m_nDeckSlot[2]), 0);
    // Only the slot table says that cards 1 and 2 are taken: Add gave both the code 99. Forming
    // must therefore look at the slots of the other decks and not rely on using_slot. The cost
    // limit of 100 plays no part, as all four cards together cost 20.
    data->m_nDeckSlot[0][0] = 1;
    data->m_nDeckSlot[2][3] = 2;
    data->OptimaizeTeam();
    EXPECT_EQ(Deck(1), (std::vector<int>{3, 4, 0, 0, 0}));
    EXPECT_EQ(data->m_nDeckSlot[0][0], 1);
    EXPECT_EQ(data->m_nDeckSlot[2][3], 2);
    std::fill(std::begin(data->m_nDeckSlot[0]), std::end(data->m_nDeckSlot[0]), 0);
    std::fill(std::begin(data->m_nDeckSlot[2]), std::end(data->m_nDeckSlot[2]), 0);
}

// Forming is greedy: it walks the cards from the highest STR down, takes each one that still fits
// and skips one that does not, without ending the walk. In the first case 32 - 10 leaves 22, 30 is
// skipped, 8 and 8 leave 6, and the last two cards no longer fit. It does not search for a better
// mix. An exact fit is allowed, as the 40 of 40 in the third case shows.
TEST_F(GameDataDecks, AutomaticFormingTakesTheStrongestCardsWithinTheCostLimit) {
    struct {
        const char* what;
        int memCost;
        std::vector<std::pair<int, int>> cards; // (STR, cost), ids 1..n in this order
        std::vector<int> before;
        std::vector<int> deck;
        int totalCost;
    } cases[] = {
        {"30 does not fit into 22, the fourth 8 not into 6",
         32,
         {{600, 10}, {500, 30}, {400, 8}, {390, 8}, {380, 8}, {370, 8}},
         {0, 0, 0, 0, 0},
         {1, 3, 4, 0, 0},
         26},
        {"a card over the limit stays out, the strongest too",
         10,
         {{900, 20}, {500, 1}, {400, 1}},
         {0, 0, 0, 0, 0},
         {2, 3, 0, 0, 0},
         2},
        {"the list is read in STR order, not as held",
         40,
         {{300, 10}, {700, 10}, {500, 10}, {600, 20}},
         {0, 0, 0, 0, 0},
         {2, 4, 3, 0, 0},
         40},
        {"five at most",
         100,
         {{10, 5}, {20, 5}, {30, 5}, {40, 5}, {50, 5}, {60, 5}, {70, 5}},
         {0, 0, 0, 0, 0},
         {7, 6, 5, 4, 3},
         25},
        {"fewer cards than slots clear the rest of the deck",
         50,
         {{200, 5}, {100, 5}},
         {9, 8, 1, 2, 7},
         {1, 2, 0, 0, 0},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cards of the case before would otherwise remain candidates, with ids that repeat those
        // added below.
        data->m_pCardList->clear();
        data->mem_cost = c.memCost;
        data->m_nCurDeck = 1;
        // The ids already in this deck do not bar their cards. In the last case 1 and 2 stand in
        // slots 2 and 3 beforehand and are still picked, then placed from slot 0 on.
        std::copy(c.before.begin(), c.before.end(), data->m_nDeckSlot[1]);
        // Another deck of cards not in this list (its own cards stay out: next test).
        int other[5] = {95, 94, 93, 92, 91};
        std::copy(std::begin(other), std::end(other), data->m_nDeckSlot[0]);
        AddByStrAndCost(c.cards);

        data->OptimaizeTeam();

        EXPECT_EQ(Deck(1), c.deck);
        EXPECT_EQ(data->m_nDeckCost[1], c.totalCost);
        for (int slot = 0; slot < 5; ++slot) {
            ZRCardData* member = data->m_pDeckMember[1][slot];
            EXPECT_EQ(member ? member->mc_sq : 0, c.deck[slot]) << slot;
            if (member) {
                // The test makes no UpdateMembers call of its own, so pointers, cost and slot
                // codes must all be current when OptimaizeTeam returns.
                EXPECT_EQ(member->using_slot, 10 + slot);
            }
        }
        EXPECT_EQ(Deck(0), (std::vector<int>{95, 94, 93, 92, 91})) << "another deck changed";
    }
}

TEST_F(GameDataDecks, AutomaticFormingWithoutCardsLeavesTheDeck) {
    data->m_nDeckSlot[0][0] = 44;
    // With no owned cards the slots are not rewritten. The id 44 belongs to no card, so a rebuild
    // of this deck would have cleared it to 0.
    data->OptimaizeTeam();
    EXPECT_EQ(data->m_nDeckSlot[0][0], 44);
}

// Cards with a slot code other than 99 come first, and the chosen key then orders each of the two
// groups. For rarity, high to low, that gives 102, 106, 104 (5, 4, 3) and then 101, 108, 103, 107,
// 105 (6, 5, 5, 3, 1). Card 108 stays before 103 because it was added first, and it does so in the
// low order too, so one order is not the other reversed.
TEST_F(GameDataDecks, TheNineSortOrdersPutDeckCardsFirstAndKeepEqualCardsInOrder) {
    // 108 and 103 are equal in all but affiliation; 102, 104 and 106 are in decks.
    const OwnedCard list[] = {
        {101, "ZAWEI", 6, 20, 468, 450, 2400, 99, 1001}, {108, "ZAETC", 5, 17, 424, 375, 2120, 99, 1033},
        {102, "ZASHU", 5, 17, 416, 385, 2180, 12, 1012}, {103, "ZAKUR", 5, 17, 424, 375, 2120, 99, 1023},
        {104, "ZAETC", 3, 11, 288, 275, 1500, 10, 1036}, {105, "ZAWEI", 1, 5, 192, 165, 3000, 99, 1009},
        {106, "ZASHU", 4, 14, 372, 320, 1920, 11, 1015}, {107, "ZAKUR", 3, 11, 288, 400, 1580, 99, 1026},
    };
    struct {
        ESORT_KIND kind;
        std::vector<int> order;
    } cases[] = {
        {ESORT_DECK, {104, 106, 102, 108, 107, 105, 103, 101}},
        {ESORT_AFFIL, {102, 106, 104, 101, 105, 103, 107, 108}},
        {ESORT_RARITY_HIGH, {102, 106, 104, 101, 108, 103, 107, 105}},
        {ESORT_RARITY_LOW, {104, 106, 102, 105, 107, 108, 103, 101}},
        {ESORT_COST_HIGH, {102, 106, 104, 101, 108, 103, 107, 105}},
        {ESORT_COST_LOW, {104, 106, 102, 105, 107, 108, 103, 101}},
        {ESORT_STR, {102, 106, 104, 101, 108, 103, 107, 105}},
        {ESORT_INT, {102, 106, 104, 101, 107, 108, 103, 105}},
        {ESORT_HP, {102, 106, 104, 105, 101, 108, 103, 107}},
        {static_cast<ESORT_KIND>(9), {101, 108, 102, 103, 104, 105, 106, 107}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        data->m_pCardList->clear();
        data->m_pCandidateList->clear();
        for (const OwnedCard& s : list) {
            Add(s);
            Add(s, data->m_pCandidateList.get());
        }
        // With false the candidate list must stay as it was added, which the check on it below
        // shows; the call with true sorts it by the same rule.
        data->ChangeSortAllGeneral(false, c.kind);
        EXPECT_EQ(data->m_eSortKind, c.kind);
        EXPECT_EQ(Order(*data->m_pCardList), c.order);
        EXPECT_EQ(Order(*data->m_pCandidateList), (std::vector<int>{101, 108, 102, 103, 104, 105, 106, 107}));
        data->ChangeSortAllGeneral(true, c.kind);
        EXPECT_EQ(Order(*data->m_pCandidateList), c.order);
    }
}

TEST_F(GameDataDecks, EqualCardsKeepTheirOrderInALongList) {
    // The whole card table, owned in id order: many cards share rarity,
    // cost and affiliation, enough that an unstable sort reorders them.
    std::vector<CARD_DATA> rows;
    ASSERT_TRUE(g_pDataDB->GetCardDataAll(rows));
    // Common std::sort implementations handle short ranges by insertion, which keeps equal
    // elements in order by luck. Two copies of 40 or more rows make a list long enough to show the
    // difference.
    ASSERT_GE(rows.size(), 40u);
    for (ESORT_KIND kind :
         {ESORT_AFFIL, ESORT_RARITY_HIGH, ESORT_RARITY_LOW, ESORT_COST_HIGH, ESORT_COST_LOW}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        data->m_pCardList->clear();
        for (int copy = 0; copy < 2; ++copy) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const CARD_DATA& r = rows[i];
                // The second copy starts at 1000, so with fewer rows than that the ids rise in the
                // order of adding. Equal cards that kept their order can then be recognised by
                // rising mc_sq.
                int mc = copy * 1000 + static_cast<int>(i);
                // Each seventh id gets a slot code from 96 to 98, such as 97 for id 7, so that
                // both groups hold many cards.
                Add({mc, r.card_affil.c_str(), r.card_rarity, r.card_cost, r.first_str, r.first_int,
                     r.first_hp, mc % 7 == 0 ? 99 - 1 - mc % 3 : 99, r.card_sq});
            }
        }
        data->ChangeSortAllGeneral(false, kind);
        // The keys are compared only for being equal, so it does no harm that numbers turned into
        // text would sort differently.
        auto key = [kind](const ZRCardData* card) -> std::string {
            switch (kind) {
            case ESORT_AFFIL:
                return card->card_affil;
            case ESORT_RARITY_HIGH:
            case ESORT_RARITY_LOW:
                return std::to_string(card->card_rarity);
            default:
                return std::to_string(card->card_cost);
            }
        };
        const auto& items = data->m_pCardList->items();
        for (size_t i = 1; i < items.size(); ++i) {
            const ZRCardData* a = items[i - 1];
            const ZRCardData* b = items[i];
            // Where the deck cards end and the free ones begin, two neighbours may share a key
            // although their ids fall, so that pair is left out.
            bool sameGroup = (a->using_slot == 99) == (b->using_slot == 99);
            if (sameGroup && key(a) == key(b)) {
                EXPECT_LT(a->mc_sq, b->mc_sq) << "at " << i;
            }
        }
    }
}

TEST_F(GameDataDecks, ConsumedCardsGiveHPByRarityGapAndHP) {
    struct {
        int target;
        int rarity;
        int hp;
        int gain;
    } cases[] = {
        {5, 3, 1200, 75}, // gap 2: (100 + 50) x 0.5
        {5, 5, 2500, 800}, {6, 1, 900, 12},  {6, 2, 900, 30},  {4, 3, 900, 37},
        {3, 6, 1001, 50},  {5, 2, 3000, 40}, {2, 1, 5000, 37}, {6, 4, 1600, 175},
    };
    ZRCardData target;
    data->m_pSelectCard = &target;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "target " << c.target << " material " << c.rarity << " HP " << c.hp);
        // The selection is emptied before the list lets go of its cards, so it does not go on
        // naming a card of the last case.
        data->ClearMultiSelectCardData();
        data->m_pCardList->clear();
        target.card_rarity = c.target;
        data->AddMultiSelectCardData(Add({1, "ZAWEI", c.rarity, 5, 100, 100, c.hp, 99, 1001}));
        EXPECT_EQ(data->GetMultiSelectCardDataPlusHP(), c.gain);
    }
    // The running total is cut after each card: 12.5 + 12.5 gives 24.
    data->ClearMultiSelectCardData();
    target.card_rarity = 6;
    data->AddMultiSelectCardData(Add({2, "ZAWEI", 1, 5, 100, 100, 900, 99, 1009}));
    data->AddMultiSelectCardData(Add({3, "ZAWEI", 1, 5, 100, 100, 900, 99, 1010}));
    // The first 12.5 is cut to 12, and 12 + 12.5 = 24.5 is cut to 24. Adding first and cutting
    // once would give 25, so the place of the cut matters.
    EXPECT_EQ(data->GetMultiSelectCardDataPlusHP(), 24);
    // target lives on the stack and is gone before TearDown releases the game data, so the pointer
    // must be taken back here. Without a target the gain is 0, although two cards are still
    // selected.
    data->m_pSelectCard = nullptr;
    EXPECT_EQ(data->GetMultiSelectCardDataPlusHP(), 0);
}

TEST_F(GameDataDecks, TheMultiSelectionKeepsOrderAndAnswersOutsideItsRange) {
    ZRCardData* a = Add({1, "ZAWEI", 2, 5, 100, 100, 900, 99, 1008});
    ZRCardData* b = Add({2, "ZAWEI", 1, 5, 100, 100, 900, 99, 1009});
    ZRCardData* rare = Add({3, "ZAWEI", 3, 5, 100, 100, 900, 99, 1006});
    data->AddMultiSelectCardData(a);
    data->AddMultiSelectCardData(b);
    data->AddMultiSelectCardData(a);
    data->AddMultiSelectCardData(nullptr);
    EXPECT_FALSE(data->CheckRareMultiSelectCard());
    // The same card may be selected twice, and a removal takes out only its first entry: a, b, a
    // becomes b, a.
    data->RemoveMultiSelectCardData(a);
    EXPECT_EQ(data->GetMultiSelectCardData(0), b);
    EXPECT_EQ(data->GetMultiSelectCardData(1), a);
    EXPECT_EQ(data->GetMultiSelectCardData(2), nullptr);
    EXPECT_EQ(data->GetMultiSelectCardData(-1), nullptr);
    EXPECT_TRUE(data->IsMultiSelectCardData(a));
    EXPECT_FALSE(data->IsMultiSelectCardData(rare));
    data->AddMultiSelectCardData(rare);
    // Rarity 3 counts as rare; the selection with only rarities 2 and 1 did not.
    EXPECT_TRUE(data->CheckRareMultiSelectCard());
    data->ClearMultiSelectCardData();
    EXPECT_EQ(data->GetMultiSelectCardData(0), nullptr);
}

// The card in slot 0 leads, and only bonuses that name it count, in any of their three places. A
// card's state is 1 in the deck, 2 owned but outside it, 0 not owned. The bonus gets 1 when all
// three are in the deck, 2 when all are owned but not all in it, and 0 when one is not owned. Deck
// {1, 2} with 1004 at home thus gives 1, 1, 2 and a total of 2.
TEST_F(GameDataDecks, TeamBonusStatesFollowTheLeaderAndTheRestOfTheDeck) {
    data->OpenTeamBonusDB();
    ASSERT_TRUE(data->IsInitTeamBonusDB());
    // Bonus 1: 1001, 1002, 1004. Bonus 5: 1003, 1012, 1023.
    const OwnedCard owned[] = {
        {1, "ZAWEI", 6, 20, 468, 450, 2400, 99, 1001}, {2, "ZAWEI", 5, 17, 416, 375, 2120, 99, 1002},
        {3, "ZAWEI", 4, 14, 372, 340, 1860, 99, 1004}, {4, "ZAWEI", 5, 17, 424, 385, 2140, 99, 1003},
        {5, "ZASHU", 5, 17, 416, 385, 2180, 99, 1012}, {6, "ZAWEI", 4, 14, 340, 320, 1880, 99, 1005},
    };
    struct {
        const char* what;
        std::vector<int> deck;
        bool without1004;
        int index;
        int state;
        std::vector<int> cards;
        std::vector<int> pointers; // mc_sq each card pointer names, 0 none
    } cases[] = {
        {"all three in the deck", {1, 2, 3, 0, 0}, false, 0, 1, {1, 1, 1}, {1, 2, 3}},
        {"the third only owned", {1, 2, 0, 0, 0}, false, 0, 2, {1, 1, 2}, {1, 2, 3}},
        {"the leader anywhere in the bonus", {3, 0, 1, 0, 2}, false, 0, 1, {1, 1, 1}, {1, 2, 3}},
        {"one not owned", {1, 0, 0, 0, 0}, true, 0, 0, {1, 2, 0}, {1, 2, 0}},
        {"another leader's bonus", {4, 5, 0, 0, 0}, false, 4, 0, {1, 1, 0}, {4, 5, 0}},
        {"a leader without a bonus", {6, 1, 2, 3, 0}, false, -1, 0, {0, 0, 0}, {0, 0, 0}},
        {"no leader", {0, 1, 2, 3, 0}, false, -1, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data->m_pCardList->clear();
        for (const OwnedCard& s : owned)
            if (!(c.without1004 && s.card_sq == 1004))
                Add(s);
        data->m_nCurDeck = 2;
        std::copy(c.deck.begin(), c.deck.end(), data->m_nDeckSlot[2]);
        data->UpdateMembers(2);

        data->CalcTeamBonus();

        const STeamBonus* bonus = data->GetTeamBonus(0);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->nIndex, c.index);
        EXPECT_EQ(bonus->nState, c.state);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bonus->nCardState[i], c.cards[i]) << i;
            const auto* card = static_cast<const ZRCardData*>(bonus->pCard[i]);
            // The pointer names the owned card whether or not it is in the deck, and is null just
            // where the card state is 0.
            EXPECT_EQ(card ? card->mc_sq : 0, c.pointers[i]) << i;
        }
        const TEAMBONUS_DATA* row = data->GetTeamBonusData(0);
        // nIndex is a row position, and for the bonuses used here the number is one higher.
        // Without a bonus, index -1 and a null row both come to 0.
        EXPECT_EQ(row ? row->bonus_sq : 0, c.index + 1);
        EXPECT_EQ(data->GetTeamBonus(1)->nIndex, -1);
        EXPECT_EQ(data->GetTeamBonusData(1), nullptr);
    }
    EXPECT_EQ(data->GetTeamBonus(2), nullptr);
    data->CloseTeamBonusDB();
    EXPECT_FALSE(data->IsInitTeamBonusDB());
    // Closing resets the entry to -1 but the entry itself remains, so slot 0 still answers with a
    // pointer while slot 2 does not exist.
    EXPECT_EQ(data->GetTeamBonus(0)->nIndex, -1);
}

TEST_F(GameDataDecks, ALeaderInThreeBonusesFillsTwoSlotsEvenWithGapsInTheNumbers) {
    auto row = [](int sq, int c1, int c2, int c3) {
        TEAMBONUS_DATA r;
        r.bonus_sq = sq;
        r.bonus_card1 = c1;
        r.bonus_card2 = c2;
        r.bonus_card3 = c3;
        return r;
    };
    // The leader 1001 stands in rows 1, 2 and 3. The first two fill the slots and number 12 is
    // dropped. nIndex must be the row position: taking bonus_sq - 1 would give 4 for number 5,
    // past the end of these four rows.
    data->m_vecTeamBonusData = {row(2, 1500, 1501, 1502), row(5, 1600, 1001, 1601), row(9, 1001, 1700, 1701),
                                row(12, 1800, 1801, 1001)};
    Add({1, "ZAWEI", 6, 20, 468, 450, 2400, 99, 1001});
    Add({2, "ZAWEI", 6, 20, 468, 450, 2400, 99, 1700});
    data->m_nCurDeck = 0;
    data->m_nDeckSlot[0][0] = 1;
    data->m_nDeckSlot[0][1] = 2;
    data->UpdateMembers(0);

    data->CalcTeamBonus();

    EXPECT_EQ(data->GetTeamBonus(0)->nIndex, 1);
    EXPECT_EQ(data->GetTeamBonus(1)->nIndex, 2);
    ASSERT_NE(data->GetTeamBonusData(0), nullptr);
    EXPECT_EQ(data->GetTeamBonusData(0)->bonus_sq, 5);
    ASSERT_NE(data->GetTeamBonusData(1), nullptr);
    EXPECT_EQ(data->GetTeamBonusData(1)->bonus_sq, 9);
    EXPECT_EQ(data->GetTeamBonus(1)->nCardState[0], 1);
    EXPECT_EQ(data->GetTeamBonus(1)->nCardState[1], 1);
    EXPECT_EQ(data->GetTeamBonus(1)->nCardState[2], 0);
}

} // namespace
