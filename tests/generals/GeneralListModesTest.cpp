#include "GeneralsWorld.h"

#include "MsgBoxText.h"
#include "generals/layerCompose.h"
#include "generals/layerParty.h"
#include "ui/DisplayText.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::CardSpec;
using zrtest::GeneralsWorld;

// Cards in all three decks (current deck 1) and out of them.
//   1 deck 0; 2 deck 1 (cost 10); 3 deck 2; 4 deck 0 and deck 2, rarity 4
//   grade 3 at full HP (a partner but for its decks); 5 cost 99; 6 rarity 6;
//   7 rarity 4 grade 3 full HP (a partner); 8 rarity 4 grade 2; 9 rarity 4
//   grade 3 below its HP limit; 10 rarity 3 grade 3 full HP; 11 cost 51.
void Fixture(GeneralsWorld& w) {
    w.card({.mc_sq = 1});
    w.card({.mc_sq = 2});
    w.card({.mc_sq = 3});
    w.card({.mc_sq = 4, .rarity = 4, .grade = 3});
    w.card({.mc_sq = 5, .rarity = 4, .grade = 3, .cost = 99});
    w.card({.mc_sq = 6, .rarity = 6, .grade = 3});
    w.card({.mc_sq = 7, .rarity = 4, .grade = 3});
    w.card({.mc_sq = 8, .rarity = 4, .grade = 2});
    w.card({.mc_sq = 9, .rarity = 4, .grade = 3, .hpShort = 1});
    w.card({.mc_sq = 10, .rarity = 3, .grade = 3});
    w.card({.mc_sq = 11, .cost = 51});
    ZRGameData* d = ZRGameData::GetInst();
    d->mem_cost = 60;
    d->m_nCurDeck = 1;
    w.deck(0, {1, 4});
    w.deck(2, {3, 4});
    w.deck(1, {2});
}

} // namespace

TEST(GeneralListModes, EachModeListsItsCardsAndGreysThoseItRefuses) {
    struct Case {
        int type;
        EVIEW_MODE mode;
        bool sell;         // type 0 with the selling button pressed
        int firstSelected; // multi-selected before the list opens (0 none)
        std::vector<int> listed;
        std::vector<int> greyed;
    };
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Case cases[] = {
        {0, EVIEW_MODE_LIST, false, 0, all, {}},
        // Selling refuses every card standing in any deck's slots.
        {0, EVIEW_MODE_SELL, true, 0, all, {1, 2, 3, 4}},
        // Materials: cards in no deck only, the selected card (7) left out.
        {6, EVIEW_MODE_MATERIAL, false, 0, {5, 6, 8, 9, 10, 11}, {}},
        // Party: the current deck's card and what costs more than the 50 left.
        {2, EVIEW_MODE_PARTY, false, 0, all, {2, 5, 11}},
        {5, EVIEW_MODE_VIEW, false, 0, all, {}},
        // Partner: grade 3 at full HP, cost not 99, rarity not 6, in no deck.
        {7, EVIEW_MODE_PARTNER, false, 0, all, {1, 2, 3, 4, 5, 6, 8, 9, 11}},
        // Once a card is chosen, only its rarity (4) stays.
        {7, EVIEW_MODE_PARTNER, false, 7, all, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
        GeneralsWorld w;
        Fixture(w);
        ZRGameData* d = ZRGameData::GetInst();
        d->m_pSelectCard = w.byMc(7);
        if (c.firstSelected)
            d->AddMultiSelectCardData(w.byMc(c.firstSelected));
        layerGeneralList* l = w.list(c.type);
        ASSERT_NE(l, nullptr);
        if (c.sell)
            l->BtnDismissal(nullptr, 32);
        EXPECT_EQ(l->GetViewMode(), c.mode);
        const std::map<int, bool> shown = GeneralsWorld::shown(l);
        std::vector<int> listed;
        std::vector<int> greyed;
        for (const auto& [mc, grey] : shown) {
            listed.push_back(mc);
            if (grey)
                greyed.push_back(mc);
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(greyed, c.greyed);
        for (const auto& [mc, grey] : shown)
            EXPECT_EQ(ZRGeneralTableViewCell::IsDisable(*w.byMc(mc)), grey) << mc;
    }
}

TEST(GeneralListModes, AGreyedCardIsIgnoredAndTheEleventhCannotBeSelected) {
    GeneralsWorld w;
    for (int mc = 1; mc <= 12; ++mc)
        w.card({.mc_sq = mc});
    ZRGameData* d = ZRGameData::GetInst();
    d->m_nCurDeck = 0;
    w.deck(1, {12});
    layerGeneralList* l = w.list(0);
    ASSERT_NE(l, nullptr);
    l->BtnDismissal(nullptr, 32);
    EXPECT_TRUE(GeneralsWorld::tapCard(l, 12));
    EXPECT_TRUE(d->m_vecMultiSelect.empty()) << "a card of another deck is not for sale";
    // Rows of five: the table shows the first ten at once, the eleventh below.
    for (int mc = 1; mc <= 11; ++mc) {
        if (!GeneralsWorld::tapCard(l, mc)) {
            l->GetList()->GetTableView()->setContentOffset(
                l->GetList()->GetTableView()->maxContainerOffset());
            w.s.w.step();
            ASSERT_TRUE(GeneralsWorld::tapCard(l, mc)) << mc;
        }
    }
    EXPECT_EQ(d->m_vecMultiSelect.size(), 10u);
    EXPECT_FALSE(d->IsMultiSelectCardData(w.byMc(11)));
    EXPECT_EQ(l->GetSellCountLabel()->getString(), "10/10");
    EXPECT_EQ(l->GetSellSilverLabel()->getString(), "1000");
    // Tapping a chosen card again takes it out.
    ASSERT_TRUE(GeneralsWorld::tapCard(l, 1));
    EXPECT_EQ(d->m_vecMultiSelect.size(), 9u);
    EXPECT_EQ(l->GetSellCountLabel()->getString(), "9/10");
    // Leaving selling mode empties the choice.
    l->BtnDismissal(nullptr, 32);
    EXPECT_TRUE(d->m_vecMultiSelect.empty());
    EXPECT_EQ(l->GetViewMode(), EVIEW_MODE_LIST);
}

TEST(GeneralListModes, MaterialsCountSilverAndHPAndStopAtTen) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    d->m_pSelectCard = w.card({.mc_sq = 100, .rarity = 4});
    for (int mc = 1; mc <= 11; ++mc)
        w.card({.mc_sq = mc, .rarity = mc <= 2 ? 2 : 1});
    layerGeneralList* l = w.list(6);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->GetMaterialOKButton(), nullptr) << "for the HP-up screen to bind";
    ASSERT_TRUE(GeneralsWorld::tapCard(l, 1));
    ASSERT_TRUE(GeneralsWorld::tapCard(l, 3));
    EXPECT_EQ(l->GetMaterialLabel(0)->getString(), "2/10");
    EXPECT_EQ(l->GetMaterialLabel(1)->getString(), "150") << "100 for rarity 2, 50 for rarity 1";
    EXPECT_EQ(l->GetMaterialLabel(2)->getString(), std::to_string(d->GetMultiSelectCardDataPlusHP()));
    EXPECT_EQ(d->GetMultiSelectCardDataPlusHP(), 50 + 20) << "rarity 2 at half, rarity 1 at 0.4";
}

TEST(GeneralListModes, PartyModeTakesTheReplacedCardsCostAsFreeAndBackGivesItBack) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    d->mem_cost = 30;
    d->m_nCurDeck = 0;
    w.card({.mc_sq = 1, .cost = 20});
    w.card({.mc_sq = 2, .cost = 15});
    w.deck(0, {1});
    layerParty::s_nSelectGeneralIndex = 0;
    // The party takes the slot's cost off before it opens the list.
    d->m_nDeckCost[0] -= 20;
    layerGeneralList* l = w.list(2);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetCountLabel()->getString(), "") << "no card count in party mode";
    EXPECT_FALSE(GeneralsWorld::shown(l).at(2)) << "15 fits the 30 once the leader's 20 counts as free";
    l->BtnBack(nullptr, 1);
    w.s.w.advance(0.4f);
    EXPECT_EQ(d->m_nDeckCost[0], 20) << "back restores the deck's cost total";
    layerParty::s_nSelectGeneralIndex = -1;
}

TEST(GeneralListModes, SortValuesBlinkOnlyForTheValueSortsAndTheSortButtonSaysTheKind) {
    GeneralsWorld w;
    w.card({.mc_sq = 1, .rarity = 5, .grade = 3});
    w.card({.mc_sq = 2, .rarity = 2, .grade = 2});
    layerGeneralList* l = w.list(0);
    ASSERT_NE(l, nullptr);
    auto valueOf = [&](int slot) {
        auto* cell =
            dynamic_cast<ZRGeneralTableViewCell*>(l->GetList()->GetTableView()->getCellsInUse().front());
        return cell->m_pValue[slot];
    };
    EXPECT_FALSE(valueOf(0)->isVisible()) << "kind 0 shows no value";
    for (const ESORT_KIND kind : {ESORT_RARITY_HIGH, ESORT_RARITY_LOW, ESORT_COST_HIGH, ESORT_HP}) {
        SCOPED_TRACE(kind);
        gx::Node* option = gx::Node::create();
        option->setTag(kind);
        l->BtnPopupSortSelect(option, 1);
        EXPECT_EQ(l->GetSortButton()->getTitleForState(gx::ControlState::Normal),
                  ZRUI::DisplayText(layerGeneralList::SortTextId(kind)));
        EXPECT_TRUE(valueOf(0)->isVisible());
        // One four-second cycle shows the value fully and hides it fully.
        bool full = false;
        bool gone = false;
        for (int i = 0; i < 250; ++i) {
            w.s.w.step();
            full = full || valueOf(0)->getOpacity() == 255;
            gone = gone || valueOf(0)->getOpacity() == 0;
        }
        EXPECT_TRUE(full);
        EXPECT_TRUE(gone);
    }
    gx::Node* affil = gx::Node::create();
    affil->setTag(ESORT_AFFIL);
    l->BtnPopupSortSelect(affil, 1);
    EXPECT_FALSE(valueOf(0)->isVisible());
    // Rarity low first puts rarity 2 first, with its grade's "+".
    gx::Node* low = gx::Node::create();
    low->setTag(ESORT_RARITY_LOW);
    l->BtnPopupSortSelect(low, 1);
    EXPECT_EQ(valueOf(0)->getString(), "HN+");
    EXPECT_EQ(valueOf(1)->getString(), "SR++");
}
