// The workshop's recipe list against the veteran: the request and what it
// lists, each recipe opening its screen and the way back, the sort orders as
// a table, replies the list must not trust, failures that leave a usable
// screen, and the rules of the treasure-making tour.

#include "WorkshopWorld.h"

#include "shop/MakeTreasureTour.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "ui/DisplayText.h"
#include "ui/layerPopupSort.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zrserver::Fault;
using zrtest::tapNode;
using zrtest::WorkshopWorld;

// The one route on which these tests read the list's requests and plant their replies and faults.
constexpr const char* kList = layerMakeTreasureList::kListPath;

// Gives the treasure numbers row by row, so a whole order can be compared at once.
std::vector<int> Order(const listMakeTreasure* list) {
    std::vector<int> out;
    for (size_t i = 0; i < list->GetCount(); ++i)
        out.push_back(list->GetRow(i)->trea_sq);
    return out;
}

TEST(WorkshopList, ListsTheRecipesAndOpensEachRecipesScreenAndComesBack) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    // The record is cleared so that the body read below comes from this visit to the list.
    w.server().clearRecord();
    layerMakeTreasureList* list = w.openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(w.lastBody(kList), "fm_mnfc_lvl=5");
    EXPECT_EQ(Order(list->GetList()), (std::vector<int>{1, 2})) << "the reply's order";
    EXPECT_EQ(list->GetCountLabel()->getString(), "2/9");
    ST_Treasure* locked = list->GetList()->GetRow(1);
    // A count of -1 marks a recipe that cannot be made yet, as opposed to 0, which is one that can
    // be made but is not owned.
    EXPECT_EQ(locked->trea_cnt, -1);
    EXPECT_TRUE(locked->is_new);
    EXPECT_EQ(locked->mat[2].itm_sq, 1000023);
    EXPECT_EQ(locked->mat[2].itm_cnt, -1);
    EXPECT_TRUE(locked->mat[5].flag);

    // The helper takes the treasure's number, not its row: treasure 1 stands in row 0.
    w.tapRecipe(list, 1);
    EXPECT_EQ(w.data()->m_nMakeTreasureSq, 1);
    ASSERT_NE(list->GetMakeTreasure(), nullptr);
    EXPECT_TRUE(list->GetMakeTreasure()->isVisible());
    EXPECT_FALSE(list->GetFrame()->isVisible());
    EXPECT_EQ(list->GetMakeTreasurePiece(), nullptr);
    tapNode(list->GetMakeTreasure()->GetBackButton());
    // The two recipe screens end differently: this one stays alive and hidden, the piece screen is
    // removed. A non-null pointer therefore does not mean that this screen is open; its visibility
    // has to be asked.
    EXPECT_FALSE(list->GetMakeTreasure()->isVisible()) << "kept, hidden";
    EXPECT_TRUE(list->GetFrame()->isVisible());

    w.tapRecipe(list, 2);
    ASSERT_NE(list->GetMakeTreasurePiece(), nullptr);
    EXPECT_EQ(w.lastBody(layerMakeTreasurePiece::kViewPath), "fm_treasq=2");
    tapNode(list->GetMakeTreasurePiece()->GetBackButton());
    EXPECT_EQ(list->GetMakeTreasurePiece(), nullptr) << "removed on return";
    EXPECT_TRUE(list->GetFrame()->isVisible());

    // The title's back takes the street back.
    tapNode(list->GetBackButton());
    w.advance(0.3f);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
}

// Eleven recipes, one per treasure of the fixture; treasures 2, 5 and 9
// cannot be made yet.
void FillAll(listMakeTreasure* list) {
    list->RemoveAll();
    for (int sq = 1; sq <= 11; ++sq) {
        // The counts follow from the number: 1, 4, 7 and 10 get 1, 3 and 6 get 0, 8 and 11 get 2.
        // The three locked ones get -1 instead.
        auto* recipe = new ST_Treasure(sq, sq == 2 || sq == 5 || sq == 9 ? -1 : sq % 3, false);
        recipe->AddMaterial(0, 1000011, 1, false);
        list->AddTreasure(recipe);
    }
}

TEST(WorkshopList, EachSortOrdersTheRecipesAsItsCaptionSays) {
    // Grades 3 3 3 5 5 1 2 3 4 5 6; kinds WEA BOK HOS WEA BOK AK1..AK6;
    // ceilings 800 800 1.5 1600 1600 3 ...
    struct Case {
        int kind;
        std::vector<int> order;
    };
    // Kind 0 goes by rising grade but puts the locked recipes 2, 9 and 5 last, themselves by
    // grade. Kind 1 goes by falling grade and ignores the lock. Kinds 2, 3 and 4 bring WEA, BOK
    // and HOS to the front, the higher ceiling first: 4 with 1600 before 1 with 800. Kind 5 leads
    // with AK6 down to AK1. Kind 9 is no known sort and leaves the order alone.
    const Case cases[] = {
        {0, {6, 7, 1, 3, 8, 4, 10, 11, 2, 9, 5}}, {1, {11, 4, 5, 10, 9, 1, 2, 3, 8, 7, 6}},
        {2, {4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}}, {3, {5, 2, 1, 3, 4, 6, 7, 8, 9, 10, 11}},
        {4, {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}}, {5, {11, 10, 9, 8, 7, 6, 1, 2, 3, 4, 5}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    layerMakeTreasureList* list = w.openList();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // The list is filled anew for each kind, since equal recipes keep the order they had and
        // would otherwise carry over the result of the kind before.
        FillAll(list->GetList());
        list->GetList()->ChangeSort(c.kind);
        EXPECT_EQ(Order(list->GetList()), c.order);
        // Sorting again is stable: the same order.
        list->GetList()->ChangeSort(c.kind);
        EXPECT_EQ(Order(list->GetList()), c.order);
    }
}

TEST(WorkshopList, TheSortPopupSetsTheKindKeptAcrossVisitsWhileRowsComeInTheReplysOrder) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    layerMakeTreasureList* list = w.openList();
    ASSERT_NE(list, nullptr);
    tapNode(list->GetSortButton());
    ASSERT_NE(layerPopupSort::s_playerMsgBox, nullptr);
    EXPECT_EQ(layerPopupSort::s_playerMsgBox->GetButtons().size(), 6u);
    // The button's index is the sort kind it sets, so the second button gives kind 1.
    tapNode(layerPopupSort::s_playerMsgBox->GetButtons().at(1));
    w.advance(0.5f);
    EXPECT_EQ(layerMakeTreasureList::s_nSortKind, 1);
    EXPECT_EQ(Order(list->GetList()), (std::vector<int>{1, 2})) << "equal grades: the reply's order";
    // The page is opened again, so the pointer is taken anew. The kind is static and survives
    // this, which the button's caption shows.
    list = w.openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSortButton()->getTitleForState(gx::ControlState::Normal), ZRUI::DisplayText(7212));
    EXPECT_EQ(Order(list->GetList()), (std::vector<int>{1, 2}));
}

TEST(WorkshopList, RepliesItCannotTrustListWhatTheyCanAndNeverReadPastTheirArrays) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<int> order;
        int firstSlots; // item numbers filled in the first row
    };
    // Numbers come both as JSON numbers and as strings, and both forms have to be read. The count
    // in the reply is only a claim: 40 with one record gives one row, and 3 without a list gives
    // none. Eight pieces fill the six slots a recipe has, and the rest are left out.
    const Case cases[] = {
        {"empty pieces dropped",
         R"({"result":1,"trea_count":2,"trea_data":[{"trea_sq":"1","trea_cnt":"0","piece_data":[]},)"
         R"({"trea_sq":"3","trea_cnt":"1","piece_data":[{"item_sq":"1000011","item_cnt":"1"}]}]})",
         {3},
         1},
        {"count past the array",
         R"({"result":1,"trea_count":"40","trea_data":[{"trea_sq":"4","trea_cnt":"0",)"
         R"("piece_data":[{"item_sq":"1000011","item_cnt":"1"},{"item_sq":"1000012"}]}]})",
         {4},
         2},
        {"eight pieces",
         R"({"result":1,"trea_count":1,"trea_data":[{"trea_sq":"5","trea_cnt":"0","piece_data":[)"
         R"({"item_sq":"1"},{"item_sq":"2"},{"item_sq":"3"},{"item_sq":"4"},{"item_sq":"5"},)"
         R"({"item_sq":"6"},{"item_sq":"7"},{"item_sq":"8"}]}]})",
         {5},
         6},
        {"not records",
         R"({"result":1,"trea_count":3,"trea_data":[7,"x",{"trea_sq":"6","trea_cnt":"1",)"
         R"("piece_data":[{"item_sq":"1000011"}]}]})",
         {6},
         1},
        {"no list", R"({"result":1,"trea_count":3})", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        // The reply is planted before the page opens, because opening sends the request.
        w.server().addJson(kList, c.reply, true);
        layerMakeTreasureList* list = w.openList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Order(list->GetList()), c.order);
        // The label counts the rows that were kept, not the number in the reply: the claim of 40
        // shows as 1/9.
        EXPECT_EQ(list->GetCountLabel()->getString(), std::to_string(c.order.size()) + "/9");
        // Without a recipe there is no first row to read.
        if (!c.order.empty()) {
            int filled = 0;
            // An item number of 0 means an empty slot, so this counts the filled ones.
            for (const ST_Treasure::Material& m : list->GetList()->GetRow(0)->mat)
                filled += m.itm_sq != 0;
            EXPECT_EQ(filled, c.firstSlots);
        }
        // A reply with result 1 counts as a success even when parts of it are dropped, so no box
        // appears.
        EXPECT_EQ(layerMsgBox::s_playerMsgBox, nullptr);
    }
}

TEST(WorkshopList, AFailedLoadShowsItsBoxAndLeavesAnEmptyListThatStillGoesBack) {
    struct Case {
        const char* name;
        const char* reply;
        Fault fault;
        int title, text;
    };
    // The refusal is a proper reply with another result and has its own title and text. The three
    // transport failures share one box.
    const Case cases[] = {
        {"refused", R"({"result":2})", Fault::drop(), 3554, 2},
        {"dropped", nullptr, Fault::drop(), 3557, 3665},
        {"server error", nullptr, Fault::httpStatus(500), 3557, 3665},
        {"not JSON", nullptr, Fault::notJson(), 3557, 3665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        // A row with a reply uses that and ignores its fault; the fault is injected only where the
        // reply is null.
        if (c.reply)
            w.server().addJson(kList, c.reply, true);
        else
            w.server().injectFault(kList, c.fault);
        layerMakeTreasureList* list = w.openList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(w.boxTitle(), ZRUI::DisplayText(c.title));
        EXPECT_EQ(w.boxText(), ZRUI::DisplayText(c.text));
        EXPECT_EQ(list->GetList()->GetCount(), 0u);
        EXPECT_EQ(list->GetCountLabel()->getString(), "0/9");
        EXPECT_FALSE(w.data()->m_bWaiting);
        w.closeBox();
        // Closing the box must not leave the page. The player goes back with the button, which has
        // to work on an empty list too.
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_MAKE_TREASURE)
            << "the box only closes";
        tapNode(list->GetBackButton());
        w.advance(0.3f);
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    }
}

TEST(WorkshopList, DuringTheTourOnlyTheFirstRecipeAtItsStepActsAndAFailureGivesTheTourUp) {
    struct Case {
        int step, treasure;
        bool opens;
    };
    // The first case has both the right step and the right treasure; each of the others changes
    // just one of them, so both conditions are shown to be needed.
    for (const Case& c : {Case{3, 1, true}, Case{2, 1, false}, Case{3, 2, false}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " treasure " + std::to_string(c.treasure));
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        ZRPageTutorialMgr::Create();
        // The step is set before the page opens, so the list runs under the tour from its start.
        g_pPageTutorialMgr->m_ePageTutorialSQ = c.step;
        layerMakeTreasureList* list = w.openList();
        ASSERT_NE(list, nullptr);
        const size_t clicks = zrtest::effectPlays(0);
        w.tapRecipe(list, c.treasure);
        // Recipes 1 and 2 open different screens, so either one counts as opened.
        EXPECT_EQ(list->GetMakeTreasure() != nullptr || list->GetMakeTreasurePiece() != nullptr, c.opens);
        EXPECT_EQ(zrtest::effectPlays(0), clicks + (c.opens ? 1 : 0)) << "nothing at all, not even the click";
        if (c.opens) {
            EXPECT_FALSE(list->GetMakeTreasure()->GetBackButton()->isEnabled())
                << "no way back during the tour";
        }
        // The manager is global and would outlive this world, leaving the next round and later
        // tests inside a tour.
        ZRPageTutorialMgr::Destroy();
    }

    // The list fails during the tour: the two-button box; No gives the tour up.
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    ZRPageTutorialMgr::Create();
    // The bottom bar is locked by hand first, so that the last check proves that giving up
    // unlocked it.
    MakeTreasureTour::EnableHUD(false);
    w.server().injectFault(kList, Fault::drop());
    layerMakeTreasureList* list = w.openList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
    // The visible second button tells this box from one that can only be closed.
    ASSERT_TRUE(layerMsgBox::s_playerMsgBox->GetButton2()->isVisible());
    tapNode(layerMsgBox::s_playerMsgBox->GetButton2());
    w.advance(0.5f);
    // Giving up destroys the manager itself, so no Destroy() follows here as it does in the loop.
    EXPECT_EQ(g_pPageTutorialMgr, nullptr);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL) << "the HUD unlocked";
}

} // namespace
