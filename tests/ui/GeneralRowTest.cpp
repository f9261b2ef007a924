// The general row: five cards of the owned (or candidate) list per row,
// slots past the end hidden and shown again when the list grows, the
// shortened names, the sort value, the deck band, the marks, the greying of
// each view mode, and the slot record the card buttons carry.

#include "CellKit.h"

#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/listGeneralList.h"
#include "ui/ZRGeneralTableViewCell.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace zrtest;

// Each test fills the shared game data with numbered cards, sets the static view mode, places
// cells in a BoxWorld and reads their child nodes directly. A cell covers list entries row * 5 to
// row * 5 + 4 and picks its list and greying from the mode in force when it is filled, so cards,
// language and mode have to be set before the cell is built or refilled. Refills go through
// SetData for a row and UpdateData for a sort kind.
const gx::Size kCell(614, 200);

// Card n (1..20) of the fixture names: "card_10nn", name text 20010nn.
ZRCardData* Card(int n) {
    // The caller owns the reference from new. n runs through the picture, the name number and
    // mc_sq: card 11 gets card_1011, 2001011 and 7011.
    auto* card = new ZRCardData();
    card->card_img = "card_" + std::to_string(1000 + n);
    card->card_nm_sq = 2001000 + n;
    card->card_affil = "ZAWEI";
    card->mc_sq = 7000 + n;
    card->card_rarity = 1;
    return card;
}

// Fills the owned list (or the candidates) with cards 1..count.
std::vector<ZRCardData*> Fill(int count, bool candidates = false) {
    ZRGameData* data = ZRGameData::GetInst();
    auto& list = candidates ? *data->m_pCandidateList : *data->m_pCardList;
    list.clear();
    std::vector<ZRCardData*> out;
    for (int n = 1; n <= count; ++n) {
        ZRCardData* card = Card(n);
        list.pushBack(card);
        // The list holds its own reference, so the one from new is dropped. The pointers handed
        // back are borrowed: the next Fill of the same list clears these cards out.
        card->release();
        out.push_back(card);
    }
    return out;
}

// Puts the plain list back on the way out, even when an ASSERT leaves the test early; the mode is
// static and would otherwise carry over into later code.
struct ViewMode {
    explicit ViewMode(int mode) { listGeneralList::s_eViewMode = mode; }
    ~ViewMode() { listGeneralList::s_eViewMode = EVIEW_MODE_LIST; }
};

TEST(GeneralRow, SlotsPastTheEndAreHiddenAndShownAgainWhenTheListGrows) {
    BoxWorld w;
    Records keep;
    ViewMode mode(EVIEW_MODE_LIST);
    std::vector<ZRCardData*> cards = Fill(12);
    auto* cell = Placed(w, new ZRGeneralTableViewCell(2, kCell, ESORT_DECK));
    RowHandler* handler = RowHandler::Make(keep);
    cell->AddEvents(handler, GX_CONTROL(RowHandler::Tapped), gx::ControlEvent::TouchUpInside);
    // Row 2 starts at index 2 * 5 = 10, so of twelve cards only indices 10 and 11 fall to it, in
    // slots 0 and 1.
    const bool twelve[] = {true, true, false, false, false};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(Seen(cell->m_pSlot[s], cell), twelve[s]) << s;
        EXPECT_EQ(cell->m_Slot[s].card, twelve[s] ? cards[static_cast<size_t>(10 + s)] : nullptr) << s;
    }
    EXPECT_TRUE(EndsWith(PictureOf(cell->m_pPicture[0]), "p_card2_tn/card_1011_tn.dat"));
    // A hidden slot holds the unknown card.
    EXPECT_NE(cell->m_pPicture[3]->getTexture()->getName().find("all/card_unknown_tn.png"),
              std::string::npos);
    EXPECT_EQ(cell->m_pName[1]->getString(), "Kestrel V...");

    // Fifteen cards fill row 2 exactly. They are new objects, so SetData has to run before the
    // slots are compared with them.
    cards = Fill(15);
    cell->SetData(2, ESORT_DECK);
    w.step();
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(Seen(cell->m_pSlot[s], cell));
        const ZRCardData* card = cards[static_cast<size_t>(10 + s)];
        EXPECT_TRUE(EndsWith(PictureOf(cell->m_pPicture[s]), "p_card2_tn/" + card->card_img + "_tn.dat"));
        handler->records.clear();
        tapNode(cell->m_pCardButton[s]);
        ASSERT_EQ(handler->records.size(), 1u);
        const auto* record = static_cast<const ZRGeneralTableViewCell::SlotRecord*>(handler->records[0]);
        EXPECT_EQ(record->row, 2);
        EXPECT_EQ(record->slot, s);
        EXPECT_EQ(record->card, card);
    }
    // Row 0 of the same list through the same cell: the records follow.
    cell->SetData(0, ESORT_DECK);
    w.step();
    handler->records.clear();
    // Slot 4 of row 0 is index 4. The same button sent row 2 before, so a stale record would fail
    // here.
    tapNode(cell->m_pCardButton[4]);
    ASSERT_EQ(handler->records.size(), 1u);
    const auto* record = static_cast<const ZRGeneralTableViewCell::SlotRecord*>(handler->records[0]);
    EXPECT_EQ(record->row, 0);
    EXPECT_EQ(record->card, cards[4]);
    EXPECT_EQ(cell->m_pName[4]->getString(), "Corvin Dr...");
}

TEST(GeneralRow, NamesAreShortenedToNineCharactersOrFifteenInThai) {
    // "Tobin Ashgrove" has 14 characters and stays whole in language 3 but is cut to "Tobin Ash"
    // in language 1. "Liang Oru" is just nine long and still gets the dots in language 1, so
    // reaching the limit is enough.
    struct Case {
        int language;
        int card;
        const char* name;
    } cases[] = {
        {1, 11, "Liang Oru..."},  {1, 2, "Mirel Vas..."}, {1, 3, "Tobin Ash..."},
        {3, 3, "Tobin Ashgrove"}, {3, 11, "Liang Oru"},   {2, 7, "Ysolde Ma..."},
    };
    for (const Case& c : cases) {
        BoxWorld w;
        ViewMode mode(EVIEW_MODE_LIST);
        ZRGameData::GetInst()->m_eLanguage = c.language;
        Fill(20);
        // Card 11 is index 10, so row 2, slot 0; card 7 is index 6, so row 1, slot 1.
        auto* cell =
            Placed(w, new ZRGeneralTableViewCell(static_cast<unsigned>((c.card - 1) / 5), kCell, ESORT_DECK));
        EXPECT_EQ(cell->m_pName[(c.card - 1) % 5]->getString(), c.name) << c.language << " " << c.card;
    }
}

TEST(GeneralRow, TheValueLabelFollowsTheSortKind) {
    BoxWorld w;
    ViewMode mode(EVIEW_MODE_LIST);
    std::vector<ZRCardData*> cards = Fill(3);
    // Rarity 5, grade 2; rarity 6, grade 3; an unknown rarity, grade 1.
    const int rarity[] = {5, 6, 9};
    const int grade[] = {2, 3, 1};
    for (size_t i = 0; i < 3; ++i) {
        cards[i]->card_rarity = rarity[i];
        cards[i]->awk_grade = grade[i];
        cards[i]->card_cost = 14 + static_cast<int>(i);
        // Strength is the sum of both parts: 300 + 20, 21 and 22 give 320 to 322. HP adds up the
        // same way: 1800 + 0, 100 and 200.
        cards[i]->first_str = 300;
        cards[i]->plus_str = 20 + static_cast<int>(i);
        cards[i]->first_int = 250 + static_cast<int>(i);
        cards[i]->first_hp = 1800;
        cards[i]->plus_hp = 100 * static_cast<int>(i);
    }
    // A hidden label differs from a shown one without text, which is what rarity 9 and sort kind
    // 12 give. ESORT_STR is repeated after 12 to show that the text comes back.
    struct Case {
        int sort;
        bool shown;
        std::vector<std::string> values;
    } cases[] = {
        {ESORT_DECK, false, {}},
        {ESORT_AFFIL, false, {}},
        {ESORT_RARITY_HIGH, true, {"SR+", "SSR++", ""}},
        {ESORT_RARITY_LOW, true, {"SR+", "SSR++", ""}},
        {ESORT_COST_HIGH, true, {"14", "15", "16"}},
        {ESORT_COST_LOW, true, {"14", "15", "16"}},
        {ESORT_STR, true, {"320", "321", "322"}},
        {ESORT_INT, true, {"250", "251", "252"}},
        {ESORT_HP, true, {"1800", "1900", "2000"}},
        {12, true, {"", "", ""}},
        {ESORT_STR, true, {"320", "321", "322"}},
    };
    // Built with ESORT_HP, which shows the label, so the first case, ESORT_DECK, has to hide one
    // already visible.
    auto* cell = Placed(w, new ZRGeneralTableViewCell(0, kCell, ESORT_HP));
    for (const Case& c : cases) {
        cell->UpdateData(static_cast<ESORT_KIND>(c.sort));
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(c.sort);
            EXPECT_EQ(Seen(cell->m_pValue[i], cell), c.shown) << i;
            if (c.shown) {
                EXPECT_EQ(cell->m_pValue[i]->getString(), c.values[i]) << i;
            }
        }
    }
}

TEST(GeneralRow, PicturesAreGreyedByTheViewModesRules) {
    BoxWorld w;
    ZRGameData* data = ZRGameData::GetInst();
    std::vector<ZRCardData*> cards = Fill(10);
    // 0 in the current deck 0; 1 in deck 1; 2 costs more than the 7 left;
    // 3 costs 99; 4 a partner (grade 3, full HP, rarity 4); 5 the same below
    // its HP limit; 6 rarity 6; 7 grade 2; 8 a partner of rarity 3; 9 cheap.
    for (ZRCardData* c : cards) {
        // These values keep a card bright in each case below until a rarity is chosen; the lines
        // after the loop then break single rules.
        c->card_cost = 5;
        c->card_rarity = 4;
        c->awk_grade = 3;
        c->first_hp = 1000;
        c->max_hp3 = 1000;
    }
    // Membership is noted in three places kept in step: using_slot, the pointer table and the
    // number table. The values fit deck * 10 + slot: 2 for deck 0, slot 2, and 11 for deck 1, slot
    // 1.
    cards[0]->using_slot = 2;
    data->m_pDeckMember[0][2] = cards[0];
    data->m_nDeckSlot[0][2] = cards[0]->mc_sq;
    cards[1]->using_slot = 11;
    data->m_pDeckMember[1][1] = cards[1];
    data->m_nDeckSlot[1][1] = cards[1]->mc_sq;
    cards[2]->card_cost = 10;
    cards[3]->card_cost = 99;
    cards[5]->first_hp = 900;
    cards[6]->card_rarity = 6;
    cards[7]->awk_grade = 2;
    cards[8]->card_rarity = 3;
    data->m_nCurDeck = 0;
    data->mem_cost = 32;
    // 32 minus 25 leaves 7, so a cost of 5 fits and card 2 with 10 does not.
    data->m_nDeckCost[0] = 25;
    const uint8_t F = 255, D = ZRGeneralTableViewCell::kDimmed;
    // Party greys card 0 as a member of the current deck and cards 2 and 3 for cost; card 1 of
    // another deck stays bright. Partner greys both deck members and cards 3, 5, 6 and 7, but a
    // cost of 10 is no bar there. Once card 8 is chosen, the cards of rarity 4 go dim too. Mode 7
    // comes last, so greying left over from the partner cases would show.
    struct Case {
        const char* what;
        int mode;
        ZRCardData* firstSelected;
        std::vector<uint8_t> opacity; // cards 0..9
    } cases[] = {
        {"plain list", EVIEW_MODE_LIST, nullptr, {F, F, F, F, F, F, F, F, F, F}},
        // Selling and the partner refuse a card of any deck, not only the current one.
        {"selling", EVIEW_MODE_SELL, nullptr, {D, D, F, F, F, F, F, F, F, F}},
        {"viewing", EVIEW_MODE_VIEW, nullptr, {F, F, F, F, F, F, F, F, F, F}},
        {"party", EVIEW_MODE_PARTY, nullptr, {D, F, D, D, F, F, F, F, F, F}},
        {"party, second list", EVIEW_MODE_PARTY2, nullptr, {D, F, D, D, F, F, F, F, F, F}},
        {"partner", EVIEW_MODE_PARTNER, nullptr, {D, D, F, D, F, D, D, D, F, F}},
        {"partner after choosing rarity 3", EVIEW_MODE_PARTNER, cards[8], {D, D, D, D, D, D, D, D, F, D}},
        {"a mode without rules after selling", 7, nullptr, {F, F, F, F, F, F, F, F, F, F}},
    };
    // The same two rows refilled mode after mode, as the list does.
    ViewMode start(EVIEW_MODE_SELL);
    auto* row0 = Placed(w, new ZRGeneralTableViewCell(0, kCell, ESORT_DECK));
    auto* row1 = Placed(w, new ZRGeneralTableViewCell(1, kCell, ESORT_DECK));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listGeneralList::s_eViewMode = c.mode;
        // A selection left from the case before would change the partner rule.
        data->ClearMultiSelectCardData();
        if (c.firstSelected)
            data->AddMultiSelectCardData(c.firstSelected);
        row0->UpdateData(ESORT_DECK);
        row1->UpdateData(ESORT_DECK);
        for (int i = 0; i < 10; ++i) {
            ZRGeneralTableViewCell* cell = i < 5 ? row0 : row1;
            EXPECT_EQ(cell->m_pPicture[i % 5]->getOpacity(), c.opacity[static_cast<size_t>(i)]) << i;
        }
    }
    // The band and the label mark the current deck's members only; the
    // selection mark the multi-selected cards.
    data->AddMultiSelectCardData(cards[8]);
    row0->UpdateData(ESORT_DECK);
    row1->UpdateData(ESORT_DECK);
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(Seen(row0->m_pPartyBand[s], row0), s == 0) << s;
        EXPECT_EQ(Seen(row0->m_pPartyLabel[s], row0), s == 0) << s;
        EXPECT_EQ(Seen(row0->m_pSelectMark[s], row0), false) << s;
    }
    EXPECT_EQ(row0->m_pPartyLabel[0]->getString(), "PARTY");
    EXPECT_EQ(row0->m_pPartyBand[0]->getOpacity(), 204);
    EXPECT_TRUE(Seen(row1->m_pSelectMark[3], row1));
    // UpdateSelect switches one slot's mark without a refill and whatever the selection list says:
    // card 8 is still selected here, and card 5 in slot 0 never was.
    row1->UpdateSelect(3, false);
    EXPECT_FALSE(Seen(row1->m_pSelectMark[3], row1));
    row1->UpdateSelect(0, true);
    EXPECT_TRUE(Seen(row1->m_pSelectMark[0], row1));
    row1->UpdateSelect(7, true); // no such slot
    data->ClearMultiSelectCardData();
    for (auto& deck : data->m_pDeckMember)
        for (auto& member : deck)
            member = nullptr;
}

TEST(GeneralRow, TheMaterialModeListsTheCandidatesAndNewCardsAreMarked) {
    BoxWorld w;
    Fill(10);
    // Ten owned cards would fill row 0 but two candidates fill only two slots, so the slots shown
    // tell which list was read.
    std::vector<ZRCardData*> candidates = Fill(2, true);
    candidates[1]->is_new = true;
    ViewMode mode(EVIEW_MODE_MATERIAL);
    auto* cell = Placed(w, new ZRGeneralTableViewCell(0, kCell, ESORT_DECK));
    const bool shown[] = {true, true, false, false, false};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(Seen(cell->m_pSlot[s], cell), shown[s]) << s;
    EXPECT_EQ(cell->m_Slot[1].card, candidates[1]);
    EXPECT_FALSE(Seen(cell->m_pNewMark[0], cell));
    EXPECT_TRUE(Seen(cell->m_pNewMark[1], cell));
    // Back in the plain list the same row shows the owned cards, none new.
    listGeneralList::s_eViewMode = EVIEW_MODE_LIST;
    // SetData picks the list by the mode just set. Slot 1 held the new card, so its mark has to be
    // taken away.
    cell->SetData(0, ESORT_DECK);
    for (int s = 0; s < 5; ++s) {
        EXPECT_TRUE(Seen(cell->m_pSlot[s], cell)) << s;
        EXPECT_FALSE(Seen(cell->m_pNewMark[s], cell)) << s;
    }
}

} // namespace
