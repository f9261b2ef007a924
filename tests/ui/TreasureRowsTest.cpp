// The treasure-recipe, treasure and inventory rows against the fixture
// treasure and item tables: what each draws, the locked recipe look, which
// treasures a general can use, slots past the end of the list, records the
// tables do not know, and reused rows showing nothing of the record before.

#include "CellKit.h"

#include "data/ITEM_DATA.h"
#include "data/ST_Treasure.h"
#include "data/ZRGameData.h"
#include "data/ZRMaterialData.h"
#include "data/ZRSQLite.h"
#include "data/ZRTreasureData.h"
#include "ui/ZRInventoryTableViewCell.h"
#include "ui/ZRMakeTreasureTableViewCell.h"
#include "ui/ZRTreasureTableViewCell.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"

#include <map>

#include <gtest/gtest.h>

namespace {

using namespace zrtest;

// One material as it goes into the recipe, in the order AddMaterial takes the values.
struct Mat {
    int item;
    int count;
    // Decides the mark of a material at hand, but only for an item the table knows: item 4242 has
    // true here and must still show no mark.
    bool flag;
};

// What one material slot must draw. An empty count means that the number and its shadow are both
// hidden, not that they show an empty text.
struct MatShown {
    const char* frame; // tail of the piece frame; "" none
    const char* picture;
    const char* count;
    bool have;
};

// One recipe and the look it must give: the members down to mats go into the record, those after
// it are what the row has to show.
struct Recipe {
    const char* what;
    int treasure;
    // A negative count means locked. -1 and -5 show the lock and "Not Ready"; 0 already shows
    // "Make".
    int count;
    bool isNew;
    std::vector<Mat> mats;
    const char* background;
    const char* picture; // "" none
    const char* name;
    const char* kindIcon; // "" none
    const char* description;
    const char* caption;
    // Slots beyond those listed are hidden.
    std::vector<MatShown> shown;
    const char* logged; // "" nothing
};

// The test picks recipes by their index here, so an entry added at the end also has to go into its
// order list. Neighbours differ in lock, new mark, icon and number of materials, which makes
// leftovers in a reused row visible.
const Recipe kRecipes[] = {
    {"locked and new",
     1,
     -1,
     true,
     {{1000001, 3, true}, {1000011, 1, false}},
     "all/box 007.png",
     "p_equipment/trea_001.png",
     "Tigerfang Blade",
     "all/icon 016.png",
     "Raises STR by 15, up to 800.",
     "Not Ready",
     {{"", "p_equipment/item_1000001.png", "3", true},
      {"p_equipment/frame1.png", "p_equipment/item_1000011.png", "1", false}},
     ""},
    {"count 0: no longer locked",
     1,
     0,
     false,
     {{1000016, 2, true}},
     "all/box 018.png",
     "p_equipment/trea_001.png",
     "Tigerfang Blade",
     "all/icon 016.png",
     "Raises STR by 15, up to 800.",
     "Make",
     {{"p_equipment/frame6.png", "p_equipment/item_1000016.png", "2", true}},
     ""},
    {"kind 1 with an item the table does not know",
     6,
     4,
     false,
     {{4242, 1, true}, {1000003, 12, false}},
     "all/box 018.png",
     "p_equipment/trea_006.png",
     "Awakening Seal I",
     "all/icon 014.png",
     "Awakens a general of rarity 1 one grade.",
     "Make",
     {{"", "", "", false}, {"", "p_equipment/item_1000003.png", "12", false}},
     "ZRMakeTreasureTableViewCell: no item 4242"},
    {"a kind without an icon",
     4,
     2,
     true,
     {},
     "all/box 018.png",
     "p_equipment/trea_004.png",
     "Dragonbone Glaive",
     "",
     "Raises STR by 30, up to 1600.",
     "Make",
     {},
     ""},
    {"a treasure the table does not know",
     999,
     -5,
     false,
     {{1000001, 1, false}},
     "all/box 007.png",
     "",
     "",
     "",
     "",
     "Not Ready",
     {{"", "p_equipment/item_1000001.png", "1", false}},
     "ZRMakeTreasureTableViewCell: no treasure 999"},
};

// Turns the input half of a table entry into a record. The record is handed to keep at once, so
// the tests do not release it themselves.
ST_Treasure* RecipeOf(Records& keep, const Recipe& r) {
    auto* recipe = keep(new ST_Treasure(r.treasure, r.count, r.isNew));
    // The index is the slot, so mats[i] is what shown[i] describes.
    for (size_t i = 0; i < r.mats.size(); ++i)
        recipe->AddMaterial(static_cast<int>(i), r.mats[i].item, r.mats[i].count, r.mats[i].flag);
    return recipe;
}

// Used alike for a newly built row and a refilled one, so both have to end up with the same look.
void ExpectRecipe(const ZRMakeTreasureTableViewCell* cell, const Recipe& r) {
    SCOPED_TRACE(r.what);
    // The empty tail needs its own branch: every string ends with an empty one, so EndsWith alone
    // would accept any picture where none may be.
    auto picture = [](const gx::Sprite* s, const char* tail) {
        const std::string shown = PictureOf(s);
        return *tail ? EndsWith(shown, tail) : shown.empty();
    };
    EXPECT_TRUE(picture(cell->m_pBackground, r.background)) << PictureOf(cell->m_pBackground);
    // The background changes between two pictures, so the width is checked after scaling:
    // whichever picture is up must fill the 616 of the row.
    EXPECT_FLOAT_EQ(cell->m_pBackground->getContentSize().width * cell->m_pBackground->getScaleX(), 616);
    EXPECT_EQ(Seen(cell->m_pLock, cell), r.count < 0);
    EXPECT_EQ(Seen(cell->m_pNewMark, cell), r.isNew);
    EXPECT_TRUE(picture(cell->m_pPicture, r.picture)) << PictureOf(cell->m_pPicture);
    EXPECT_EQ(cell->m_pName->getString(), r.name);
    EXPECT_TRUE(picture(cell->m_pKindIcon, r.kindIcon)) << PictureOf(cell->m_pKindIcon);
    EXPECT_EQ(cell->m_pDescription->getString(), r.description);
    EXPECT_EQ(cell->GetMakeButton()->getTitleForState(gx::ControlState::Normal), r.caption);
    // Goes through all slots and not just the listed ones. After the recipe with two materials
    // comes one with none, and both slots must then be empty again.
    for (int i = 0; i < ZRMakeTreasureTableViewCell::kSlots; ++i) {
        SCOPED_TRACE(i);
        const MatShown none{"", "", "", false};
        const MatShown& m = i < static_cast<int>(r.shown.size()) ? r.shown[static_cast<size_t>(i)] : none;
        EXPECT_TRUE(picture(cell->m_pMatFrame[i], m.frame)) << PictureOf(cell->m_pMatFrame[i]);
        EXPECT_TRUE(picture(cell->m_pMatPicture[i], m.picture)) << PictureOf(cell->m_pMatPicture[i]);
        // Visibility is checked in every slot, the text only where a number is due: a hidden label
        // may keep an old string without harm.
        EXPECT_EQ(Seen(cell->m_pMatCount[i], cell), *m.count != '\0');
        EXPECT_EQ(Seen(cell->m_pMatCountShadow[i], cell), *m.count != '\0');
        if (*m.count) {
            EXPECT_EQ(cell->m_pMatCount[i]->getString(), m.count);
            EXPECT_EQ(cell->m_pMatCountShadow[i]->getString(), m.count);
            // The shadow is a second label with the same text, so each refill has to set both
            // strings while this one stays black.
            EXPECT_EQ(cell->m_pMatCountShadow[i]->getColor(), gx::Color3B::black());
        }
        EXPECT_EQ(Seen(cell->m_pMatHave[i], cell), m.have);
    }
}

// Each pass checks a new row for the recipe, then refills the one long-lived row with it and
// checks that too, and at last taps the refilled row to see which row number it reports.
TEST(MakeTreasureRow, DrawsEachRecipeAndAReusedRowRedrawsEveryElement) {
    BoxWorld w;
    Records keep;
    // Starts on the first recipe, which is also the first one it is refilled with, so the first
    // pass covers a refill with an equal record.
    auto* reused =
        Placed(w, new ZRMakeTreasureTableViewCell(0, gx::Size(616, 160), RecipeOf(keep, kRecipes[0])));
    RowHandler* handler = RowHandler::Make(keep);
    // Bound once, before any refill: SetData must keep the binding and change only the row number
    // that the button reports.
    RowHandler::Bind(reused->GetMakeButton(), handler);
    EXPECT_EQ(reused->GetMakeButton()->getTouchPriority(), -2);
    int row = 0;
    // Forwards and back, so every recipe follows another.
    std::vector<size_t> order = {0, 1, 2, 3, 4, 3, 2, 1, 0};
    for (size_t n : order) {
        const Recipe& r = kRecipes[n];
        // Lives for one pass, so an expected message must have been written for this recipe and
        // not for an earlier one.
        CapturedLog log;
        ST_Treasure* recipe = RecipeOf(keep, r);
        auto* fresh = Placed(
            w, new ZRMakeTreasureTableViewCell(static_cast<unsigned>(row), gx::Size(616, 160), recipe));
        ExpectRecipe(fresh, r);
        // Taken away before the tap, so that its button cannot catch the touch meant for the
        // reused row.
        fresh->removeFromParent();
        // Shifted by 3 so the number differs from the fresh row's and from the 0 the row was built
        // with: the passes run from 3 to 11. A row that kept its first number would be found out.
        reused->SetData(static_cast<unsigned>(row + 3), recipe);
        w.step();
        ExpectRecipe(reused, r);
        if (*r.logged) {
            EXPECT_TRUE(log.contains(r.logged)) << r.what;
        }
        tapNode(reused->GetMakeButton());
        // Asserted because back() on an empty vector is undefined.
        ASSERT_FALSE(handler->rows.empty());
        EXPECT_EQ(handler->rows.back(), row + 3);
        ++row;
    }
}

// The game data's treasures and materials for the five-per-row rows.
struct Things {
    // Replaces both lists of the shared game data. The order of the pairs is the order of the
    // slots: row r shows the entries from 5r to 5r + 4. The first number of a pair is the record's
    // ID, the second the count.
    explicit Things(const std::vector<std::pair<int, int>>& treasures,
                    const std::vector<std::pair<int, int>>& mats) {
        ZRGameData* data = ZRGameData::GetInst();
        data->m_pTreasureList->clear();
        data->m_pMaterialList->clear();
        for (auto [sq, count] : treasures) {
            // A treasure is made from its ID alone, without asking the table, which lets the tests
            // put in the unknown 999.
            auto* t = new ZRTreasureData(sq, count);
            data->m_pTreasureList->pushBack(t);
            // The list holds the treasure from here on; this gives up the reference that came with
            // new.
            t->release();
        }
        for (auto [sq, count] : mats) {
            ITEM_DATA row;
            // Materials are copied from a table row, so unlike treasures they need an ID the
            // database knows. A missing one is reported with its number.
            EXPECT_TRUE(g_pDataDB->GetItemData(sq, row)) << sq;
            auto* m = new ZRMaterialData(row);
            m->item_cnt = count;
            data->m_pMaterialList->pushBack(m);
            m->release();
        }
    }
};

// The expected look of one slot. A hidden slot is described in full as well: it must hold the
// placeholder picture, count "0", no name, and be disabled.
struct SlotShown {
    bool shown;
    const char* picture; // tail; "" none
    const char* count;
    const char* name;
    bool enabled;
};

// Serves the treasure and the inventory rows, which name their slot members alike. The vector
// needs at least kSlots entries, since it is indexed without a check.
template <class Cell>
void ExpectSlots(const Cell* cell, const std::vector<SlotShown>& slots, const char* what) {
    SCOPED_TRACE(what);
    for (int s = 0; s < Cell::kSlots; ++s) {
        SCOPED_TRACE(s);
        const SlotShown& e = slots[static_cast<size_t>(s)];
        EXPECT_EQ(Seen(cell->m_pSlot[s], cell), e.shown);
        // A picture that is switched off counts as none, whatever image it still holds. The flag
        // asked here is the sprite's own, so a slot hidden as a whole still reports its
        // placeholder.
        const std::string picture = cell->m_pPicture[s]->isVisible() ? PictureOf(cell->m_pPicture[s]) : "";
        if (*e.picture)
            EXPECT_TRUE(EndsWith(picture, e.picture)) << picture;
        else
            EXPECT_EQ(picture, "");
        EXPECT_EQ(cell->m_pCount[s]->getString(), e.count);
        EXPECT_EQ(cell->m_pName[s]->getString(), e.name);
        // Asked for hidden slots too, because a tap past the end of the list must not count as a
        // choice.
        EXPECT_EQ(cell->IsEnable(s), e.enabled);
    }
}

// Makes a general with just the values that decide which treasures help. For SPD the smaller
// number is the better one: 2.0 can still improve towards a best of 1.5.
ZRCardData* General(Records& keep, int str, int intel, float spd, float bestSpd, int rarity) {
    auto* card = new ZRCardData();
    card->autorelease();
    card->first_str = str;
    card->first_int = intel;
    card->first_spd = spd;
    card->max_spd = bestSpd;
    card->card_rarity = rarity;
    // The same for each general, so the awakening seals differ by rarity alone.
    card->awk_grade = 1;
    return keep(card);
}

TEST(TreasureRow, ShowsTreasuresOrMaterialsDimsWhatTheGeneralCannotUseAndHidesSlotsPastTheEnd) {
    BoxWorld w;
    Records keep;
    // Seven treasures fill row 0 with 1, 2, 3, 6 and 7 and leave 999 and 4 for row 1, followed by
    // three empty slots. The two materials leave three empty slots in their only row.
    Things things({{1, 3}, {2, 1}, {3, 2}, {6, 1}, {7, 4}, {999, 1}, {4, 9}}, {{1000001, 5}, {1000003, 2}});
    // STR 700 (at most 800: the STR treasure helps), INT 900 (past 800), SPD
    // 2.0 against a best of 1.5 (the SPD treasure helps), rarity 2.
    ZRCardData* general = General(keep, 700, 900, 2.0f, 1.5f, 2);
    // The mirror image of the first general: STR 900 is past 800, INT 100 is not, and SPD 1.505 is
    // only 0.005 from its best, too little for the treasure to help. With rarity 1 the first seal
    // fits and the second does not.
    ZRCardData* fastest = General(keep, 900, 100, 1.505f, 1.5f, 1);
    struct Case {
        const char* what;
        EEQUIPMENT_KIND kind;
        // Matters to the SELECT kind alone. There null disables every slot, while the plain
        // treasure kind stays enabled with null and the materials stay enabled with a general.
        ZRCardData* selected;
        unsigned row;
        std::vector<SlotShown> slots;
    } cases[] = {
        {"treasures",
         EEQUIPMENT_TREASURE,
         nullptr,
         0,
         {{true, "p_equipment/trea_001.png", "3", "Tigerfang Blade", true},
          {true, "p_equipment/trea_002.png", "1", "Sage's Codex", true},
          {true, "p_equipment/trea_003.png", "2", "Windrunner Saddle", true},
          {true, "p_equipment/trea_006.png", "1", "Awakening Seal I", true},
          {true, "p_equipment/trea_007.png", "4", "Awakening Seal II", true}}},
        {"treasures past the end, one unknown to the table",
         EEQUIPMENT_TREASURE,
         nullptr,
         1,
         {{true, "", "1", "", true},
          {true, "p_equipment/trea_004.png", "9", "Dragonbone Glaive", true},
          {false, "p_equipment/trea_none.png", "0", "", false},
          {false, "p_equipment/trea_none.png", "0", "", false},
          {false, "p_equipment/trea_none.png", "0", "", false}}},
        {"for a general",
         EEQUIPMENT_TREASURE_SELECT,
         general,
         0,
         {{true, "p_equipment/trea_001.png", "3", "Tigerfang Blade", true},
          {true, "p_equipment/trea_002.png", "1", "Sage's Codex", false},
          {true, "p_equipment/trea_003.png", "2", "Windrunner Saddle", true},
          {true, "p_equipment/trea_006.png", "1", "Awakening Seal I", false},
          {true, "p_equipment/trea_007.png", "4", "Awakening Seal II", true}}},
        {"for a general already near the best SPD and past the STR limit",
         EEQUIPMENT_TREASURE_SELECT,
         fastest,
         0,
         {{true, "p_equipment/trea_001.png", "3", "Tigerfang Blade", false},
          {true, "p_equipment/trea_002.png", "1", "Sage's Codex", true},
          {true, "p_equipment/trea_003.png", "2", "Windrunner Saddle", false},
          {true, "p_equipment/trea_006.png", "1", "Awakening Seal I", true},
          {true, "p_equipment/trea_007.png", "4", "Awakening Seal II", false}}},
        {"for no general",
         EEQUIPMENT_TREASURE_SELECT,
         nullptr,
         0,
         {{true, "p_equipment/trea_001.png", "3", "Tigerfang Blade", false},
          {true, "p_equipment/trea_002.png", "1", "Sage's Codex", false},
          {true, "p_equipment/trea_003.png", "2", "Windrunner Saddle", false},
          {true, "p_equipment/trea_006.png", "1", "Awakening Seal I", false},
          {true, "p_equipment/trea_007.png", "4", "Awakening Seal II", false}}},
        {"materials",
         EEQUIPMENT_MATERIAL,
         general,
         0,
         {{true, "p_material/item_1000001.png", "5", "Iron Ore", true},
          {true, "p_material/item_1000003.png", "2", "Raw Silk", true},
          {false, "p_material/mat_none.png", "0", "", false},
          {false, "p_material/mat_none.png", "0", "", false},
          {false, "p_material/mat_none.png", "0", "", false}}},
    };
    // One reused row per kind, refilled through the cases of its kind.
    std::map<int, ZRTreasureTableViewCell*> reused;
    for (const Case& c : cases) {
        // Set before any row is built or refilled, because both decide from the selected general
        // which slots are enabled.
        ZRGameData::GetInst()->m_pSelectCard = c.selected;
        CapturedLog log;
        auto* fresh = Placed(w, new ZRTreasureTableViewCell(c.row, gx::Size(614, 190), c.kind));
        ExpectSlots(fresh, c.slots, c.what);
        // The kind is fixed when a row is built, so a row can be reused only within its own kind.
        auto it = reused.find(c.kind);
        // row ^ 1 swaps 0 and 1, so the row first holds the other page: one built for page 1 has
        // hidden slots that the refill for page 0 must bring back.
        if (it == reused.end()) {
            // Built for the other row first.
            reused[c.kind] = Placed(w, new ZRTreasureTableViewCell(c.row ^ 1u, gx::Size(614, 190), c.kind));
            it = reused.find(c.kind);
        }
        // For the SELECT kind the page stays 0 and only the general changes, so a refill with the
        // same row number must still work out the enabled slots anew.
        it->second->SetData(c.row);
        ExpectSlots(it->second, c.slots, c.what);
        // Treasure 999 is entry 5 of the list, which is slot 0 of row 1.
        if (c.row == 1 && c.kind == EEQUIPMENT_TREASURE) {
            EXPECT_TRUE(log.contains("ZRTreasureTableViewCell: no treasure 999"));
        }
    }
    // The generals belong to this test's records, so the shared game data must not keep pointing
    // at one.
    ZRGameData::GetInst()->m_pSelectCard = nullptr;
}

// A kind that is neither treasure nor material must give an empty row that can still be refilled
// and asked, for both cell classes.
TEST(TreasureRow, AKindWithoutAListBuildsNoSlots) {
    BoxWorld w;
    // Both lists are filled, so missing slots come from the kind and not from a lack of things to
    // show.
    Things things({{1, 3}}, {{1000001, 5}});
    for (int kind : {3, -1}) {
        auto* cell =
            Placed(w, new ZRTreasureTableViewCell(0, gx::Size(614, 190), static_cast<EEQUIPMENT_KIND>(kind)));
        // Refilling must cope with slots that were never made: the pointers are still null, as the
        // loop below checks.
        cell->SetData(0);
        for (int s = 0; s < ZRTreasureTableViewCell::kSlots; ++s) {
            EXPECT_EQ(cell->m_pSlot[s], nullptr);
            EXPECT_FALSE(cell->IsEnable(s));
        }
        auto* inventory = Placed(
            w, new ZRInventoryTableViewCell(0, gx::Size(614, 190), static_cast<EINVENTORY_KIND>(kind)));
        inventory->SetData(0);
        EXPECT_FALSE(inventory->IsEnable(0));
    }
}

// The inventory draws the same slots as the treasure row but dims nothing, and each kind has its
// own separator picture. Every case refills a row built for the other page, then looks at what a
// frame really draws.
TEST(InventoryRow, ShowsTreasuresOrMaterialsAtFullOpacityWithTheKindsSeparator) {
    BoxWorld w;
    Records keep;
    // Three entries in each list: page 0 has two hidden slots at its end, page 1 lies wholly past
    // the end and shows none.
    Things things({{1, 3}, {2, 1}, {999, 2}}, {{1000001, 5}, {1000003, 2}, {1000016, 1}});
    // A selected general changes nothing here.
    ZRGameData::GetInst()->m_pSelectCard = General(keep, 9999, 9999, 1.0f, 1.5f, 6);
    struct Case {
        const char* what;
        EINVENTORY_KIND kind;
        int language;
        unsigned row;
        const char* separator;
        // The other kind's separator is listed as well, so the test can also require that it is
        // not drawn.
        const char* otherSeparator;
        // The names are smaller in Thai only: language 3 gives 20, languages 1 and 2 give 22.
        float nameSize;
        std::vector<SlotShown> slots;
    } cases[] = {
        {"treasures",
         EINVENTORY_TREASURE,
         1,
         0,
         "frame_006",
         "frame_003",
         22,
         {{true, "p_equipment/trea_001.png", "3", "Tigerfang Blade", true},
          {true, "p_equipment/trea_002.png", "1", "Sage's Codex", true},
          {true, "", "2", "", true},
          {false, "p_equipment/trea_none.png", "0", "", false},
          {false, "p_equipment/trea_none.png", "0", "", false}}},
        {"materials in Thai",
         EINVENTORY_MATERIAL,
         3,
         0,
         "frame_003",
         "frame_006",
         20,
         {{true, "p_material/item_1000001.png", "5", "Iron Ore", true},
          {true, "p_material/item_1000003.png", "2", "Raw Silk", true},
          {true, "p_material/item_1000016.png", "1", "Tigerfang Blade Piece F", true},
          {false, "p_material/mat_none.png", "0", "", false},
          {false, "p_material/mat_none.png", "0", "", false}}},
        {"materials past the end",
         EINVENTORY_MATERIAL,
         2,
         1,
         "frame_003",
         "frame_006",
         22,
         {{false, "p_material/mat_none.png", "0", "", false},
          {false, "p_material/mat_none.png", "0", "", false},
          {false, "p_material/mat_none.png", "0", "", false},
          {false, "p_material/mat_none.png", "0", "", false},
          {false, "p_material/mat_none.png", "0", "", false}}},
    };
    for (const Case& c : cases) {
        // Set before the row is built, since the size of the name labels depends on the language.
        ZRGameData::GetInst()->m_eLanguage = c.language;
        // Built for the other row and refilled, then drawn alone.
        auto* cell = Placed(w, new ZRInventoryTableViewCell(c.row ^ 1u, gx::Size(614, 190), c.kind));
        cell->SetData(c.row);
        ExpectSlots(cell, c.slots, c.what);
        EXPECT_FLOAT_EQ(cell->m_pName[0]->getFontSize(), c.nameSize) << c.what;
        // Draws the frame that drawnWith looks through; before this step the new row has not been
        // drawn.
        w.step();
        EXPECT_FALSE(w.drawnWith(c.separator).empty()) << c.what;
        EXPECT_TRUE(w.drawnWith(c.otherSeparator).empty()) << c.what;
        // Removed before the next case, because a materials row that follows a treasure row would
        // otherwise find the treasure separator still on screen.
        cell->removeFromParent();
    }
    // Lets go of the general before the records that hold it are destroyed.
    ZRGameData::GetInst()->m_pSelectCard = nullptr;
}

} // namespace
