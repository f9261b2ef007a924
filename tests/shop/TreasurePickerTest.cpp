// The treasure picker and the inventory over the game data's owned lists:
// the slot a tap finds (the right edge is the fifth slot, a slot past the
// list none, and silent), usable and unusable treasures, a treasure without
// its table row, the count picker's limits, the sort orders (the list's own
// order changes, its records stay), and the inventory's tabs and popup.

#include "../generals/GeneralsWorld.h"

#include "MsgBoxText.h"
#include "data/ZRTreasureData.h"
#include "shop/OwnedThingsSort.h"
#include "shop/layerInventory.h"
#include "shop/layerTreasure.h"
#include "shop/layerTreasureCntDetailView.h"
#include "shop/listInventory.h"
#include "shop/listTreasure.h"
#include "ui/DisplayText.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zrtest::GeneralsWorld;

// Reads the treasure numbers in the order the shared list has at this moment, so a sort that
// rearranged only a copy would not show here. A world must be alive, because the list belongs to
// the game data.
std::vector<int> Owned() {
    std::vector<int> out;
    for (const ZRTreasureData* t : *ZRGameData::GetInst()->m_pTreasureList)
        out.push_back(t->trea_sq);
    return out;
}

// The picker over treasures 1..7 (one each) for general 11 (rarity 3).
layerTreasure* Picker(GeneralsWorld& w) {
    // The general, the list and the cleared choice are all set before the picker is created, so it
    // starts from known data. Treasure 1 gets three copies, which gives the count picker room to
    // move, and treasures 2 to 7 get one each.
    ZRGameData* d = ZRGameData::GetInst();
    d->m_pSelectCard = w.card({.mc_sq = 11, .rarity = 3});
    d->m_pTreasureList->clear();
    for (int sq = 1; sq <= 7; ++sq)
        d->AddTreasureData(sq, sq == 1 ? 3 : 1);
    d->SetSelectTreasureData(nullptr);
    layerTreasure* picker = layerTreasure::create();
    // A picker that could not be created is returned as null for the caller's assertion to report.
    if (picker)
        w.s.street->addChild(picker, 50);
    return picker;
}

// Taps the row's cell at x (content coordinates).
void TapRow(listTreasure* list, size_t row, float x) {
    // The tap position is written straight into the view and the list's handler is called, so x
    // alone decides the slot and no real touch is needed. A failed assertion leaves only this
    // helper; the calling test goes on.
    GdTableView* view = list->GetTableView();
    gx::TableViewCell* cell = view->cellAtIndex(row);
    ASSERT_NE(cell, nullptr);
    view->m_ptLastTap = gx::Point(x, 90);
    list->cellTouched(view, cell);
}

TEST(TreasurePicker, ATapFindsItsSlotAndOnlyAUsableTreasureIsChosen) {
    struct Case {
        const char* name;
        size_t row;
        float x;
        int chosen; // trea_sq chosen, 0 none
        bool sound;
    };
    // With five slots to a row, the second row holds treasures 6 and 7 only. The tap at 50 finds
    // treasure 6, while the one at 300 lies to the right of both and finds nothing.
    const Case cases[] = {
        {"first slot", 0, 50, 1, true},
        {"the right edge: the fifth", 0, 598, 5, true},
        {"past the right edge", 0, 640, 5, true},
        // Treasure 6 awakens grade 1 only; the general is of rarity 3.
        {"an unusable treasure", 1, 50, 0, true},
        {"past the last treasure", 1, 300, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        layerTreasure* picker = Picker(w);
        ASSERT_NE(picker, nullptr);
        // Seven treasures at five to a row fill one row and start a second.
        EXPECT_EQ(picker->GetList()->cellCount(picker->GetList()->GetTableView()), 2u);
        // The counter may already hold plays from before, so only the difference is compared.
        const size_t sounds = zrtest::effectPlays(0);
        TapRow(picker->GetList(), c.row, c.x);
        EXPECT_EQ(zrtest::effectPlays(0), sounds + (c.sound ? 1 : 0));
        const ZRTreasureData* chosen = ZRGameData::GetInst()->GetSelectTreasureData();
        EXPECT_EQ(chosen ? chosen->trea_sq : 0, c.chosen);
        // The count picker opens exactly when a treasure was chosen, never for a refused or an
        // empty slot.
        EXPECT_EQ(picker->GetCountPicker() != nullptr, c.chosen != 0);
        if (c.chosen) {
            EXPECT_EQ(ZRGameData::GetInst()->m_nSelectTreasureCnt, 1);
        }
    }
}

TEST(TreasurePicker, ATreasureWithoutItsRowIsNeitherChosenNorCounted) {
    GeneralsWorld w;
    layerTreasure* picker = Picker(w);
    ASSERT_NE(picker, nullptr);
    ZRGameData* d = ZRGameData::GetInst();
    d->m_pTreasureList->clear();
    d->AddTreasureData(999, 2);
    // The list was exchanged after the picker was built, so its table has to be rebuilt before a
    // tap.
    picker->ReloadTableView();
    TapRow(picker->GetList(), 0, 50);
    EXPECT_EQ(d->GetSelectTreasureData(), nullptr) << "shown dimmed";
    // Chosen some other way, it gives no count picker and the picker stays.
    d->SetSelectTreasureData(d->m_pTreasureList->at(0));
    // The picker is hidden first so that the last check means something: it has to bring itself
    // back when the count picker cannot be opened.
    picker->EnableLayer(false);
    picker->EnableTreasureCntDetailView(true);
    EXPECT_EQ(picker->GetCountPicker(), nullptr);
    EXPECT_EQ(d->GetSelectTreasureData(), nullptr);
    EXPECT_TRUE(picker->IsShown());
}

TEST(TreasurePicker, TheCountStopsAtTheCopiesOwnedAndBackForgetsTheChoice) {
    GeneralsWorld w;
    layerTreasure* picker = Picker(w);
    ASSERT_NE(picker, nullptr);
    // Treasure 1 is the one with three copies, and its count starts at 1.
    TapRow(picker->GetList(), 0, 50);
    layerTreasureCntDetailView* count = picker->GetCountPicker();
    ASSERT_NE(count, nullptr);
    ZRGameData* d = ZRGameData::GetInst();
    EXPECT_EQ(count->GetCurrentLabel()->getString(), "200/400");
    EXPECT_EQ(count->GetAfterLabel()->getString(), "200+15");
    // From 1, two presses reach the three copies owned and the other two change nothing. At 15
    // strength a copy the label goes from 200+15 to 200+45.
    for (int i = 0; i < 4; ++i)
        count->BtnCount(count->GetPlusButton(), 1);
    EXPECT_EQ(d->m_nSelectTreasureCnt, 3) << "three owned";
    EXPECT_EQ(count->GetCountLabel()->getString(), "3");
    EXPECT_EQ(count->GetAfterLabel()->getString(), "200+45");
    count->BtnCount(count->GetMinusButton(), 1);
    EXPECT_EQ(d->m_nSelectTreasureCnt, 2);
    // Going back drops the count picker, the choice and the count together, so nothing of it is
    // left for the next choice.
    picker->BtnDetailViewBackTouchInsideUp(nullptr, 1);
    EXPECT_EQ(picker->GetCountPicker(), nullptr);
    EXPECT_EQ(d->GetSelectTreasureData(), nullptr);
    EXPECT_EQ(d->m_nSelectTreasureCnt, 0);
    EXPECT_TRUE(picker->IsShown());
}

TEST(TreasurePicker, ACountPastTheLimitShowsItsBoxAndKeepsTheCount) {
    GeneralsWorld w;
    layerTreasure* picker = Picker(w);
    ASSERT_NE(picker, nullptr);
    ZRGameData* d = ZRGameData::GetInst();
    // 15 a copy, 10 below the limit: the second copy would pass it.
    d->m_pSelectCard->first_str = 390;
    // The strength has to be changed before this tap, because the count picker shows it as soon as
    // it opens.
    TapRow(picker->GetList(), 0, 50);
    layerTreasureCntDetailView* count = picker->GetCountPicker();
    ASSERT_NE(count, nullptr);
    // 390 + 15 would be 405, above the limit of 400, so the gain shown is cut to 10.
    EXPECT_EQ(count->GetAfterLabel()->getString(), "390+10");
    // Two more copies are owned, so it is the strength limit and not the stock that refuses this
    // step.
    count->BtnCount(count->GetPlusButton(), 1);
    EXPECT_EQ(d->m_nSelectTreasureCnt, 1);
    EXPECT_NE(zrtest::boxText().find(ZRUI::DisplayText(2600001)), std::string::npos);
}

TEST(OwnedThingsSort, GradesOrderTheListItselfAndKeepItsRecords) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    d->m_pTreasureList->clear();
    for (int sq : {1, 4, 999, 8})
        d->AddTreasureData(sq, 1);
    // The record itself is remembered, not its number, to show later that sorting moves the
    // pointers and neither copies nor replaces what they point to.
    ZRTreasureData* four = d->m_pTreasureList->at(1);
    d->SetSelectTreasureData(four);
    // Grades 3, 5, none (0), 3: equal grades keep their order.
    OwnedThingsSort::SortTreasures(*d->m_pTreasureList, 0);
    // Order 0 puts the highest grade first: 5, 3, 3, 0. A treasure without a table row counts as 0
    // and comes last.
    EXPECT_EQ(Owned(), (std::vector<int>{4, 1, 8, 999}));
    OwnedThingsSort::SortTreasures(*d->m_pTreasureList, 1);
    // Order 1 is the reverse by grade, yet 1 still stands before 8. Turning the first result
    // around would have swapped these two.
    EXPECT_EQ(Owned(), (std::vector<int>{999, 1, 8, 4}));
    EXPECT_EQ(d->GetSelectTreasureData(), four);
    EXPECT_EQ(d->m_pTreasureList->at(3), four);
}

TEST(Inventory, TheTabsCountTheirListsAndATreasureLeadsToTheGeneralList) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    // Both lists are emptied first, so the counts below come only from what is added here.
    d->m_pTreasureList->clear();
    d->m_pMaterialList->clear();
    d->AddTreasureData(1, 2);
    d->AddTreasureData(4, 1);
    // The tab is a static that outlives the page, so it is set before the page opens and decides
    // which tab is shown first.
    layerInventory::s_eTabInventoryKind = EINVENTORY_MATERIAL;
    w.s.open(ELAYER_NAME_STREET_INVENTORY);
    auto* inventory = dynamic_cast<layerInventory*>(w.s.street->GetPage());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->GetCountLabel()->getString(), "0/0") << "the last tab, empty";
    inventory->BtnTabLeft(nullptr, 1);
    EXPECT_EQ(inventory->GetCountLabel()->getString(), "2/2");
    EXPECT_EQ(layerInventory::s_eTabInventoryKind, EINVENTORY_TREASURE);
    listInventory* list = inventory->GetList(EINVENTORY_TREASURE);
    GdTableView* view = list->GetTableView();
    ASSERT_NE(view->cellAtIndex(0), nullptr);
    // This x falls in the second slot, which holds treasure 4.
    view->m_ptLastTap = gx::Point(130, 90);
    list->cellTouched(view, view->cellAtIndex(0));
    ASSERT_NE(inventory->GetDetailView(), nullptr);
    EXPECT_EQ(d->GetSelectTreasureData()->trea_sq, 4);
    // Unlike the picker's way back, this keeps the choice and its count of 1, because the general
    // list opened next works with them.
    inventory->BtnDetailViewOKTouchInsideUp(nullptr, 1);
    w.s.w.settleRequests();
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_GENERAL_LIST_MODE5);
    EXPECT_EQ(d->GetSelectTreasureData()->trea_sq, 4) << "still chosen for the power-up";
    EXPECT_EQ(d->m_nSelectTreasureCnt, 1);
}

} // namespace
