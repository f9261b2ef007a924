// The gift box against bad replies and bad timing: failed and refused
// fetches and claims, replies with missing, unknown or out-of-range fields,
// a general delivered twice, and replies that come after the screen went.

#include "GiftBoxWorld.h"

#include "ZRTextFill.h"
#include "town/objInfoUser.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using zrtest::GiftBoxWorld;

// The paths come from the screen's own classes, so replies, faults and request counts here are
// tied to whatever path those classes define.
const char* const kClaim = listGift::kClaimPath;
const char* const kList = layerETC_Gift::kListPath;

std::string T(int id) {
    // Looks the text up by id at call time, so expectations follow the text table instead of
    // repeating its wording. Call it only while a world has the texts open.
    return ZRUI::DisplayText(id);
}

// What a claim may change, copied by value so that it stays fixed while the live data moves on.
// Cards and treasures are held as counts; the rows hold the gift numbers in list order.
struct Snapshot {
    int silver, gold, seals, cards, treasures, counter;
    std::vector<int> rows;
    // Compares member by member, so a field added here joins the check as soon as Take fills it.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(GiftBoxWorld& w, layerETC_Gift* screen) {
    ZRGameData* d = w.data();
    // The values must stand in the order of Snapshot's fields: the first six are all int, so a
    // swapped pair would still compile. A null screen gives no rows.
    return {d->mem_silv,
            d->mem_bonus_gold,
            d->mem_seal_cnt,
            static_cast<int>(d->m_pCardList->size()),
            static_cast<int>(d->m_pTreasureList->size()),
            w.giftCounter(),
            screen ? GiftBoxWorld::numbers(screen) : std::vector<int>{}};
}

// When fault is true, failure decides the outcome and reply is null; otherwise reply is served and
// failure is ignored.
struct ClaimFault {
    const char* name;
    bool fault;
    zrserver::Fault failure;
    const char* reply;
    int title, text; // the box; text -1: the text of the refusal code 4242
};

TEST(GiftBoxFaults, AClaimThatFailsOrIsRefusedShowsItsBoxAndChangesNothing) {
    // Broken transport and a reply without its result or its deliveries share title 3557 and text
    // 3665. A refusal is told apart by its negative result: -4242 gives title 3554 and the text
    // with id 4242, the code without its sign.
    const ClaimFault cases[] = {
        {"HTTP 500", true, zrserver::Fault::httpStatus(500), nullptr, 3557, 3665},
        {"not JSON", true, zrserver::Fault::notJson(), nullptr, 3557, 3665},
        {"cut short", true, zrserver::Fault::cutBody(12), nullptr, 3557, 3665},
        {"dropped", true, zrserver::Fault::drop(), nullptr, 3557, 3665},
        {"no result", false, {}, R"({"dispatch_result_count":"1","dispatch_result":[]})", 3557, 3665},
        {"no deliveries", false, {}, R"({"result":1,"dispatch_result_count":"1"})", 3557, 3665},
        {"refused", false, {}, R"({"result":-4242})", 3554, -1},
    };
    for (const ClaimFault& c : cases) {
        SCOPED_TRACE(c.name);
        GiftBoxWorld w;
        layerETC_Gift* screen = w.openGiftBox([&](zrserver::Server& s) {
            // A fault case has no reply of its own, so the path gets a plain success and the fault
            // injected after it spoils that.
            s.addJson(kClaim, c.fault ? R"({"result":1})" : c.reply);
            if (c.fault)
                s.injectFault(kClaim, c.failure);
        });
        ASSERT_NE(screen, nullptr);
        const Snapshot before = Take(w, screen);
        ASSERT_TRUE(w.claim(screen, 1));
        // Exactly one request: a failed claim is not sent again by itself.
        EXPECT_EQ(w.server().requestsTo(kClaim).size(), 1u);
        // The waiting layer has to go on the failure path too, or it would go on covering the
        // screen under the box.
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        EXPECT_TRUE(Take(w, screen) == before);
        EXPECT_EQ(GiftBoxWorld::boxTitle(), T(c.title));
        EXPECT_EQ(GiftBoxWorld::boxText(), c.text < 0 ? T(4242) : T(c.text));
    }
}

struct OddCase {
    const char* name;
    std::string reply;
    bool all;        // receive all, else the silver row (row 1)
    int silver;      // added
    int seals;       // added
    size_t rowsLeft; // of nine
    // Kept apart from rowsLeft because the two can differ: the counter starts at nine and drops
    // once for each element received, while a single claim takes one row at most.
    int counter;
};

// Odd deliveries are held in range or stop the walk; what was applied
// before a stop is shown, and nothing counts twice.
TEST(GiftBoxFaults, OddDeliveriesAreHeldInRangeOrStopTheWalk) {
    // The huge amount is capped at the top of int, while a negative or missing one adds 0 and
    // still uses up the gift. An unknown kind or a non-object stops the walk before the row is
    // taken, so nine stay. A count of 40 with one element applies just that one; a count of -3
    // walks nothing.
    const OddCase cases[] = {
        {"huge silver", GiftBoxWorld::delivery({R"({"type":"2","add_silver":"99999999999"})"}), false,
         INT_MAX - 128400, 0, 8, 8},
        {"negative silver", GiftBoxWorld::delivery({R"({"type":"2","add_silver":"-5000"})"}), false, 0, 0, 8,
         8},
        {"silver missing", GiftBoxWorld::delivery({R"({"type":"2"})"}), false, 0, 0, 8, 8},
        {"unknown kind", GiftBoxWorld::delivery({R"({"type":"10","add_silver":"5"})"}), false, 0, 0, 9, 9},
        {"not an object", GiftBoxWorld::delivery({R"("silver")"}), false, 0, 0, 9, 9},
        {"count past the array", GiftBoxWorld::delivery({R"({"type":"2","add_silver":"10"})"}, 40), false, 10,
         0, 8, 8},
        {"negative count", GiftBoxWorld::delivery({R"({"type":"2","add_silver":"10"})"}, -3), false, 0, 0, 9,
         9},
        // Each element received lowers the counter; the one row goes.
        {"three elements for one gift",
         GiftBoxWorld::delivery({R"({"type":"2","add_silver":"10"})", R"({"type":"2","add_silver":"10"})",
                                 R"({"type":"2","add_silver":"10"})"}),
         false, 30, 0, 8, 6},
        // Walked from the end: the seal is applied, then the walk stops.
        {"unknown kind in receive all",
         GiftBoxWorld::delivery(
             {R"({"type":"2","add_silver":"10"})", R"({"type":"12"})", R"({"type":"5","add_seal":"1"})"}),
         true, 0, 1, 8, 8},
    };
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.name);
        GiftBoxWorld w;
        layerETC_Gift* screen = w.openGiftBox([&](zrserver::Server& s) { s.addJson(kClaim, c.reply); });
        ASSERT_NE(screen, nullptr);
        const int silver = w.data()->mem_silv;
        const int seals = w.data()->mem_seal_cnt;
        ASSERT_TRUE(c.all ? w.claimAll(screen) : w.claim(screen, 1));
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        // In the huge case the sum is 128400 + (INT_MAX - 128400), exactly INT_MAX. It fits in an
        // int because the veteran starts with 128400 silver.
        EXPECT_EQ(w.data()->mem_silv, silver + c.silver);
        EXPECT_EQ(w.data()->mem_seal_cnt, seals + c.seals);
        EXPECT_EQ(screen->GetList()->GetCount(), c.rowsLeft);
        // An upper bound, not an equality: the table need not hold a cell for a row that is out of
        // view, but a cell beyond the rows would show a gift already gone.
        EXPECT_EQ(screen->GetList()->GetTableView()->getCellsInUse().size() <= c.rowsLeft, true);
        EXPECT_EQ(w.giftCounter(), c.counter);
        // The label follows the counter, not the rows: three elements for one gift leave 8 rows
        // and a label of 6.
        EXPECT_EQ(screen->GetCountLabel()->getString(),
                  ZRUTIL::FillText(T(layerETC_Gift::kCountText), {c.counter}));
    }
}

// A general the list holds already (a reply handled twice, a card without
// its number) is not added a second time; the gift is gone all the same.
TEST(GiftBoxFaults, AGeneralOwnedAlreadyIsNotAddedTwice) {
    // The first card repeats an mc_sq the veteran already has; the second has no mc_sq at all, so
    // there is nothing to tell it apart by.
    const char* const cards[] = {R"({"card_sq":"1001","card_nm_sq":"2001001","mc_sq":"50001"})",
                                 R"({"card_sq":"1011","card_nm_sq":"2001011"})"};
    for (const char* card : cards) {
        SCOPED_TRACE(card);
        GiftBoxWorld w;
        layerETC_Gift* screen = w.openGiftBox([&](zrserver::Server& s) {
            // The card text goes in unquoted after card_data, which makes it a nested object of
            // the one delivered element.
            s.addJson(kClaim,
                      GiftBoxWorld::delivery(
                          {std::string(R"({"type":"6","success_yn":"Y","card_data":)") + card + "}"}));
        });
        ASSERT_NE(screen, nullptr);
        const size_t owned = w.data()->m_pCardList->size();
        // Row 5, counted from zero, is the general of the nine gifts.
        ASSERT_TRUE(w.claim(screen, 5));
        EXPECT_EQ(w.data()->m_pCardList->size(), owned);
        EXPECT_EQ(screen->GetList()->GetCount(), 8u);
    }
}

struct ListFault {
    const char* name;
    bool fault;
    zrserver::Fault failure;
    std::string reply;
    bool box;    // the standard network box
    bool gui;    // the count and the table were built
    size_t rows; // shown
};

TEST(GiftBoxFaults, AFailedOrOddListLeavesTheScreenEmptyOrShowsWhatIsSound) {
    // A sound gift with number 7. Below, noNumber is the same gift without pres_sq, so that field
    // alone decides whether a row is kept.
    const std::string row =
        R"({"pres_sq":"7","pres_type":"2","item_sq":"0","pres_title":"t","pres_desc":"d","ins_dttm":"2025-12-30 08:00:00"})";
    const std::string noNumber =
        R"({"pres_type":"2","item_sq":"0","pres_title":"t","pres_desc":"d","ins_dttm":"2025-12-30 08:00:00"})";
    // A broken transport leaves the screen bare without a box, unlike a failed claim. A refusal or
    // a missing array shows the network box. In the last three cases the reply is usable: whatever
    // count it states, the one sound row is shown and the bad neighbour is skipped.
    const ListFault cases[] = {
        {"HTTP 500", true, zrserver::Fault::httpStatus(500), "", false, false, 0},
        {"not JSON", true, zrserver::Fault::notJson(), "", false, false, 0},
        {"cut short", true, zrserver::Fault::cutBody(20), "", false, false, 0},
        {"refused", false, {}, R"({"result":0,"present_count":"0","present_data":[]})", true, false, 0},
        {"no gifts array", false, {}, R"({"result":1,"present_count":"3"})", true, false, 0},
        {"count past the array",
         false,
         {},
         R"({"result":1,"present_count":"5","present_data":[)" + row + "]}",
         false,
         true,
         1},
        {"a gift without its number",
         false,
         {},
         R"({"result":1,"present_count":"2","present_data":[)" + noNumber + "," + row + "]}",
         false,
         true,
         1},
        {"a row that is not an object",
         false,
         {},
         R"({"result":1,"present_count":"2","present_data":[3,)" + row + "]}",
         false,
         true,
         1},
    };
    for (const ListFault& c : cases) {
        SCOPED_TRACE(c.name);
        GiftBoxWorld w;
        layerETC_Gift* screen = w.openGiftBox([&](zrserver::Server& s) {
            s.addJson(kList, c.fault ? R"({"result":1})" : c.reply);
            if (c.fault)
                s.injectFault(kList, c.failure);
        });
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        // The bar is locked while the list is being fetched, so each of these outcomes has to
        // unlock it again.
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
        EXPECT_EQ(layerMsgBox::IsActive(), c.box);
        if (c.box) {
            EXPECT_EQ(GiftBoxWorld::boxText(), T(3665));
        }
        // The count label, the table and the receive-all button stand or fall together: they are
        // built once a usable reply is in, and stay null otherwise.
        EXPECT_EQ(screen->GetCountLabel() != nullptr, c.gui);
        EXPECT_EQ(screen->GetList()->GetTableView() != nullptr, c.gui);
        EXPECT_EQ(screen->GetList()->GetCount(), c.rows);
        if (c.rows) {
            // Number 7 proves that the row kept is the sound one and not the faulty one before it.
            EXPECT_EQ(screen->GetList()->GetGift(0)->pres_sq, 7);
        }
        EXPECT_EQ(screen->GetReceiveAllButton() != nullptr, c.gui);
    }
}

// ---- timing ------------------------------------------------------------------

// The hub switches away while a claim is out: the waiting layer goes with
// the screen, and the late reply still adds what the server delivered,
// without a box over the street.
TEST(GiftBoxFaults, AClaimReplyAfterTheScreenWentChangesTheDataOnly) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "receive all" : "one gift");
        GiftBoxWorld w;
        layerETC_Gift* screen = w.openGiftBox();
        ASSERT_NE(screen, nullptr);
        // Injected after the list has loaded, so only the claim is held back, until releaseDelays
        // below.
        w.server().injectFault(kClaim, zrserver::Fault::delay(30));
        const int silver = w.data()->mem_silv;
        // The button is tapped directly instead of through the world's claim helpers, because the
        // test has to stop while the request is still out.
        if (all) {
            zrtest::tapNode(screen->GetReceiveAllButton());
        } else {
            ZRGiftTableViewCell* cell = GiftBoxWorld::rowCell(screen, 1);
            ASSERT_NE(cell, nullptr);
            zrtest::tapNode(cell->GetReceiveButton());
        }
        // The hub may switch only after the request has reached the server; before that there
        // would be no late reply to test.
        ASSERT_TRUE(w.stepUntil([&] { return !w.server().requestsTo(kClaim).empty(); }));
        EXPECT_TRUE(screen->GetList()->IsClaiming());

        // The switch takes the gift screen down, so the screen pointer must not be used from here
        // on; the checks below go through the hub and the game data.
        g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        w.step();
        EXPECT_EQ(g_pSelectOffice->GetCountryETCTable(), nullptr);
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        EXPECT_FALSE(w.data()->m_bWaiting);
        w.server().releaseDelays();
        w.settle();
        // Both ways add the same 5000, since the list of nine holds a single silver gift.
        EXPECT_EQ(w.data()->mem_silv, silver + 5000);
        EXPECT_EQ(w.giftCounter(), all ? 0 : 8); // receiving all delivers each of the nine
        // This covers the potion too, whose box does show when all is received with the screen
        // still open.
        EXPECT_FALSE(layerMsgBox::IsActive());
        EXPECT_EQ(g_pObjInfoUser->GetSilverLabel()->getString(),
                  Defaults::GetMoneyNumString(silver + 5000, 8));
    }
}

// The list's reply after the screen went frees the bar and builds nothing.
TEST(GiftBoxFaults, AListReplyAfterTheScreenWentLeavesTheBarFree) {
    GiftBoxWorld w;
    ASSERT_TRUE(w.loginVeteran());
    // The delay has to be in place before the screen opens, because opening it sends the list
    // request.
    w.server().injectFault(kList, zrserver::Fault::delay(30));
    layerCountryETCTable* menu = w.openScreen(GiftBoxWorld::kGiftButton);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetGift(), nullptr);
    EXPECT_TRUE(menu->GetGift()->IsFetching());
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE);
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    // Leaving the screen unlocks the bar by itself, with the reply still held back. The last check
    // then shows that the late reply does not lock it again.
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    w.server().releaseDelays();
    w.settle();
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}

// The limit box stays when the hub switches away under it; its upgrade
// button then opens nothing over a screen that is gone.
TEST(GiftBoxFaults, TheLimitBoxOutlivingTheScreenOpensNothing) {
    GiftBoxWorld w;
    layerETC_Gift* screen = w.openGiftBox();
    ASSERT_NE(screen, nullptr);
    // A limit equal to the number of cards owned makes the list exactly full, so the next general
    // raises the box.
    w.data()->card_limit_cnt = static_cast<int>(w.data()->m_pCardList->size());
    ASSERT_TRUE(w.claim(screen, 5));
    ASSERT_TRUE(layerMsgBox::IsActive());
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    // Held so that the pointer outlives the box's own closing after the tap; the release below
    // balances it.
    box->retain();
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    ASSERT_EQ(g_pSelectOffice->GetCountryETCTable(), nullptr);
    ASSERT_NE(box->getParent(), nullptr);
    zrtest::tapNode(box->GetButton2());
    w.advance(0.5f);
    box->release();
    // The limit stopped the claim before sending, and the late tap on the upgrade button did not
    // send it either.
    EXPECT_TRUE(w.server().requestsTo(kClaim).empty());
    EXPECT_NE(g_pSelectOffice->GetCountryStreet(), nullptr);
}

} // namespace
