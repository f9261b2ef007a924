// Owned treasures and materials: adding, replacing and removing stock, the
// sort texts and the town-event look-up.

#include "DatabaseWorld.h"

#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Checks how the game data object keeps counts of owned treasures and materials, and how it
// answers two look-ups. Each test starts from a newly made singleton over a database fixture,
// changes stock through the object's methods and then reads the public lists back. Treasures() and
// Materials() flatten those lists into (number, count) pairs, so one comparison covers membership,
// order and amounts. Materials are added from rows of the item table, treasures by number alone.
class GameDataThings : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp runs, so world already stands when the instance
    // is made. Releasing first drops an instance left by another test, so no stock carries over.
    void SetUp() override {
        ZRGameData::Release();
        data = ZRGameData::GetInst();
    }
    void TearDown() override { ZRGameData::Release(); }

    using Stock = std::vector<std::pair<int, int>>;
    Stock Treasures() const {
        Stock out;
        for (const ZRTreasureData* t : *data->m_pTreasureList)
            out.emplace_back(t->trea_sq, t->trea_cnt);
        return out;
    }
    Stock Materials() const {
        Stock out;
        for (const ZRMaterialData* m : *data->m_pMaterialList)
            out.emplace_back(m->item_sq, m->item_cnt);
        return out;
    }
    // Returns the list's own entry, not a copy, or nullptr when the number is not owned.
    ZRTreasureData* Treasure(int sq) const {
        for (ZRTreasureData* t : *data->m_pTreasureList)
            if (t->trea_sq == sq)
                return t;
        return nullptr;
    }
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal checks need a function returning
    // void. After a miss the test goes on with an unfilled row.
    ITEM_DATA Item(int sq) const {
        ITEM_DATA row;
        EXPECT_TRUE(g_pDataDB->GetItemData(sq, row)) << sq;
        return row;
    }

    zrtest::DatabaseWorld world;
    ZRGameData* data = nullptr;
};

TEST_F(GameDataThings, TreasuresAddUpOrAreReplacedAndNewOnesGoLast) {
    data->AddTreasureData(4, 2);
    data->AddTreasureData(1, 1);
    data->AddTreasureData(4, 3);
    // 2 + 3 = 5 lands on the existing entry, which keeps its first place.
    EXPECT_EQ(Treasures(), (Stock{{4, 5}, {1, 1}}));
    data->ReplaceTreasureData(4, 1);
    data->ReplaceTreasureData(9, 6);
    EXPECT_EQ(Treasures(), (Stock{{4, 1}, {1, 1}, {9, 6}}));
}

TEST_F(GameDataThings, RemovingTreasureStockDropsTheTreasureAtZeroAndRefusesMore) {
    struct {
        const char* what;
        int have;
        int take;
        bool removed;
        Stock after;
    } cases[] = {
        {"part of the stock", 5, 2, false, {{7, 5 - 2}, {2, 1}}},
        {"all of it", 3, 3, true, {{2, 1}}},
        {"more than there is: refused", 2, 9, false, {{7, 2}, {2, 1}}},
        {"nothing", 4, 0, false, {{7, 4}, {2, 1}}},
        {"a negative amount", 4, -3, false, {{7, 4}, {2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data->m_pTreasureList->clear();
        data->AddTreasureData(7, c.have);
        data->AddTreasureData(2, 1);
        ZRTreasureData* treasure = Treasure(7);
        // Selected so that the last check can see the selection dropped together with the entry; a
        // refused or partial removal must keep it.
        data->SetSelectTreasureData(treasure);
        EXPECT_EQ(data->RemoveTreasureData(treasure, c.take), c.removed);
        EXPECT_EQ(Treasures(), c.after);
        EXPECT_EQ(data->GetSelectTreasureData(), c.removed ? nullptr : treasure);
    }
}

TEST_F(GameDataThings, ATreasureNotInTheListIsNotRemoved) {
    data->AddTreasureData(2, 1);
    // Same number and count as the listed entry, so only the object's identity tells them apart.
    auto* stranger = new ZRTreasureData(2, 1);
    EXPECT_FALSE(data->RemoveTreasureData(stranger, 1));
    EXPECT_EQ(stranger->trea_cnt, 1);
    EXPECT_FALSE(data->RemoveTreasureData(nullptr, 1));
    EXPECT_EQ(Treasures(), (Stock{{2, 1}}));
    // This one never entered the list, so the test gives up its own reference.
    stranger->release();
}

// Stock read at the top of the int range (a reply's count held there) stays
// there when more comes, instead of wrapping negative.
TEST_F(GameDataThings, StockAtTheIntLimitStaysThereWhenMoreIsAdded) {
    data->ReplaceTreasureData(4, INT_MAX);
    data->AddTreasureData(4, 5);
    EXPECT_EQ(Treasures(), (Stock{{4, INT_MAX}}));
    data->AddMaterialData(Item(1000005), INT_MAX);
    data->AddMaterialData(Item(1000005), 3);
    EXPECT_EQ(Materials(), (Stock{{1000005, INT_MAX}}));
}

TEST_F(GameDataThings, MaterialsFromTheItemTableAddUpAndLeaveWhenUsedUp) {
    data->AddMaterialData(Item(1000005), 3);
    data->AddMaterialData(Item(1000012), 1);
    data->AddMaterialData(Item(1000005), 2);
    ASSERT_EQ(Materials(), (Stock{{1000005, 5}, {1000012, 1}}));
    // Index 1 is item 1000012; the ASSERT above guarantees that it exists.
    const ZRMaterialData* piece = data->m_pMaterialList->at(1);
    EXPECT_EQ(piece->itm_type, "HAPIC");
    EXPECT_EQ(piece->trea_piece, "B01");
    EXPECT_EQ(piece->itm_trea_sq, 1);

    struct {
        const char* what;
        int item;
        int take;
        Stock after;
    } cases[] = {
        {"part", 1000005, 2, {{1000005, 3}, {1000012, 1}}},
        {"an item nobody owns", 1000001, 1, {{1000005, 3}, {1000012, 1}}},
        {"a negative amount", 1000005, -4, {{1000005, 3}, {1000012, 1}}},
        {"all of it", 1000012, 1, {{1000005, 3}}},
        {"more than there is", 1000005, 10, {}},
    };
    // The cases share one stock, so their order matters: 5 - 2 leaves 3, and the last case takes
    // 10 from that 3. Unlike treasures, asking for more than there is removes the material.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data->RemoveMaterial(c.item, c.take);
        EXPECT_EQ(Materials(), c.after);
    }
}

TEST_F(GameDataThings, SortTextsAndTownEvents) {
    EXPECT_EQ(ZRGameData::GetEquipmentSortTextNumber(0), 7212);
    EXPECT_EQ(ZRGameData::GetEquipmentSortTextNumber(1), 7213);
    // A value other than 0 and 1 falls back to the text of 0.
    EXPECT_EQ(ZRGameData::GetEquipmentSortTextNumber(5), 7212);
    EXPECT_FALSE(g_pDataDB->GetTextFromID(7212).empty());
    EXPECT_FALSE(g_pDataDB->GetTextFromID(7213).empty());
    data->SetEquipmentSort(ESORT_EQUIPMENT_RARITY_LOW);
    EXPECT_EQ(data->m_eEquipmentSort, ESORT_EQUIPMENT_RARITY_LOW);

    SEVENT_DATA event;
    event.evt_value = 1.5f;
    event.close_dttm = 1767312000;
    data->m_mapTownEvent[static_cast<ETOWN_EVENT_TYPE>(7)] = event;
    const SEVENT_DATA* found = data->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(7));
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->evt_value, 1.5f);
    EXPECT_EQ(found->close_dttm, 1767312000);
    EXPECT_EQ(data->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(8)), nullptr);
}

} // namespace
