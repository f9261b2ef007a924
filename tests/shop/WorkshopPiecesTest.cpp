// The piece view of a treasure that cannot be made yet, against the veteran:
// the request, each place's count or never-had mark, replies with fewer or
// more than six pieces, failures that close the view after their box, the
// robbery button's hand-over to the PvP screen, and the first-run tutorial.

#include "WorkshopWorld.h"

#include "arena/PvPBattleSelectLayer.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/DisplayText.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using zrserver::Fault;
using zrtest::tapNode;
using zrtest::WorkshopWorld;

constexpr const char* kView = layerMakeTreasurePiece::kViewPath;

// Taps the same button that opens the forge screen for treasure 1; for treasure 2 it leads to the
// piece view. The result is null when the list did not open or the view is not there after its
// request. The list is handed out separately, so a caller can still look at it once the view has
// closed.
layerMakeTreasurePiece* OpenPieces(WorkshopWorld& w, layerMakeTreasureList** list = nullptr) {
    layerMakeTreasureList* l = w.openList();
    if (list)
        *list = l;
    if (!l)
        return nullptr;
    w.tapRecipe(l, 2);
    return l->GetMakeTreasurePiece();
}

TEST(WorkshopPieces, EachPlaceShowsItsCountOrTheNeverHadMark) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    layerMakeTreasurePiece* v = OpenPieces(w);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(w.lastBody(kView), "fm_treasq=2");
    // 0 and -1 are different states: 0 is a piece once owned and shows the number 0, while -1 is
    // one never had and shows the mark in place of a number. Each place must have one of the two
    // and not both.
    const int counts[] = {2, 0, -1, 1, -1, 3};
    for (int p = 0; p < layerMakeTreasurePiece::kSlots; ++p) {
        SCOPED_TRACE("place " + std::to_string(p + 1));
        EXPECT_EQ(v->GetSlot(p).item_sq, 1000021 + p);
        EXPECT_EQ(v->GetSlot(p).item_cnt, counts[p]);
        if (counts[p] == -1) {
            EXPECT_NE(v->GetNeverHadMark(p), nullptr);
            EXPECT_EQ(v->GetCountLabel(p), nullptr);
        } else {
            ASSERT_NE(v->GetCountLabel(p), nullptr);
            EXPECT_EQ(v->GetCountLabel(p)->getString(), std::to_string(counts[p]));
            EXPECT_EQ(v->GetNeverHadMark(p), nullptr);
        }
        ASSERT_NE(v->GetNameLabel(p), nullptr);
        // The name's text number runs alongside the item's: item 1000021 has text 2500021, and so
        // on up to the sixth place.
        EXPECT_EQ(v->GetNameLabel(p)->getString(), ZRUI::DisplayText(2500021 + p));
    }
    EXPECT_EQ(layerMakeTreasurePiece::PlaceOf(0), gx::Point(-185.5f, 47));
    EXPECT_EQ(layerMakeTreasurePiece::PlaceOf(5), gx::Point(188.5f, -117));
}

TEST(WorkshopPieces, FewerPiecesLeaveEmptyPlacesAndMoreThanSixAreNotRead) {
    struct Case {
        const char* name;
        const char* reply;
        int filled;
    };
    // The places filled are limited by three things: the item_count, the length of the array and
    // the six places. A count of 6 with one entry fills 1, and eight entries fill 6. The count may
    // come as a string or a number, and an item the client does not know still takes its place.
    const Case cases[] = {
        {"two",
         R"({"result":1,"item_count":"2","item_data":[{"item_sq":"1000021","item_cnt":"1"},)"
         R"({"item_sq":"1000022","item_cnt":"4"}]})",
         2},
        {"count past the array",
         R"({"result":1,"item_count":"6","item_data":[{"item_sq":"1000021","item_cnt":"1"}]})", 1},
        {"eight",
         R"({"result":1,"item_count":8,"item_data":[{"item_sq":"1000021"},{"item_sq":"1000022"},)"
         R"({"item_sq":"1000023"},{"item_sq":"1000024"},{"item_sq":"1000025"},{"item_sq":"1000026"},)"
         R"({"item_sq":"1000011"},{"item_sq":"1000012"}]})",
         6},
        {"unknown item", R"({"result":1,"item_count":1,"item_data":[{"item_sq":"777","item_cnt":"1"}]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        w.server().addJson(kView, c.reply, true);
        layerMakeTreasurePiece* v = OpenPieces(w);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->IsBuilt());
        int filled = 0;
        for (int p = 0; p < layerMakeTreasurePiece::kSlots; ++p) {
            // The comparison adds 1 for a filled place and 0 for an empty one, since an item
            // number of 0 marks a place without a piece.
            filled += v->GetSlot(p).item_sq != 0;
            if (v->GetSlot(p).item_sq == 0) {
                EXPECT_EQ(v->GetSlot(p).item_cnt, 0);
                EXPECT_EQ(v->GetNameLabel(p), nullptr) << "an empty place shows no piece";
            }
        }
        EXPECT_EQ(filled, c.filled);
        // The robbery button does not depend on the pieces, so it is there in every row.
        EXPECT_NE(v->GetRobberyButton(), nullptr);
    }
}

TEST(WorkshopPieces, AFailureClosesTheViewAfterItsBoxAndTheListIsBack) {
    struct Case {
        const char* name;
        const char* reply;
        Fault fault;
        int text;
    };
    // The refusal's result is itself the number of the text shown, here 3, while both transport
    // failures share 3665.
    const Case cases[] = {
        {"refused", R"({"result":3})", Fault::drop(), 3},
        {"dropped", nullptr, Fault::drop(), 3665},
        {"not JSON", nullptr, Fault::notJson(), 3665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        if (c.reply)
            w.server().addJson(kView, c.reply, true);
        else
            w.server().injectFault(kView, c.fault);
        layerMakeTreasureList* list = nullptr;
        // The returned view is ignored because it is about to close. The list is what the checks
        // need, and it comes back through the second argument.
        OpenPieces(w, &list);
        ASSERT_NE(list, nullptr);
        // The view is not expected to be gone at once, so a short time passes before the list's
        // pointer to it is checked.
        w.advance(0.2f);
        EXPECT_EQ(list->GetMakeTreasurePiece(), nullptr);
        EXPECT_TRUE(list->GetFrame()->isVisible());
        EXPECT_EQ(w.boxText(), ZRUI::DisplayText(c.text));
    }
}

TEST(WorkshopPieces, TheRobberyButtonHandsOverToThePvPScreenInItsTreasureMode) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    layerMakeTreasurePiece* v = OpenPieces(w);
    ASSERT_NE(v, nullptr);
    tapNode(v->GetRobberyButton());
    auto* robbery = dynamic_cast<PvPBattleSelectLayer*>(v->GetRobbery());
    ASSERT_NE(robbery, nullptr);
    EXPECT_TRUE(robbery->IsTreasureMode());
    // The PvP screen is a child of the piece view, so the view has to stay alive for as long as it
    // is open.
    EXPECT_EQ(robbery->getParent(), v);
    // A second tap must keep the same screen and not stack another one over it.
    tapNode(v->GetRobberyButton());
    EXPECT_EQ(v->GetRobbery(), robbery) << "one at a time";
}

TEST(WorkshopPieces, DuringTheFirstRunTutorialTheCannedPiecesShowAndCloseDoesNothing) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    // The list is opened before the tutorial starts, so it loads from the server as usual and just
    // the piece view meets the tutorial.
    layerMakeTreasureList* list = w.openList();
    ASSERT_NE(list, nullptr);
    const std::string canned = w.writableDir() + "p_tuto/view_trea.txt";
    std::filesystem::create_directories(w.writableDir() + "p_tuto");
    {
        std::FILE* f = std::fopen(canned.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(R"({"result":1,"item_count":"1","item_data":[{"item_sq":"1000021","item_cnt":"-1"}]})", f);
        // Closing writes out the buffered text, which has to be on disk before the view reads the
        // file.
        std::fclose(f);
    }
    ZRTutorialMgr::Create();
    w.server().clearRecord();
    w.data()->m_nMakeTreasureSq = 2;
    // There is no wait after this call: the pieces come from the file and not from a request, so
    // they are already in place when the call returns.
    list->OpenLayerMakeTreasurePiece();
    layerMakeTreasurePiece* v = list->GetMakeTreasurePiece();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(w.server().requestsTo(kView).empty()) << "the canned pieces";
    EXPECT_EQ(v->GetSlot(0).item_cnt, -1);
    EXPECT_FALSE(v->GetBackButton()->isEnabled());
    tapNode(v->GetCloseButton());
    w.advance(0.2f);
    // The time that passes matches the wait in the failure test, where it is enough for a closing
    // view to disappear.
    EXPECT_EQ(list->GetMakeTreasurePiece(), v) << "close does nothing during the tutorial";
    // Like the tour's manager, this one outlives the world unless it is destroyed, and later tests
    // would then get the canned pieces.
    ZRTutorialMgr::Destroy();
}

} // namespace
