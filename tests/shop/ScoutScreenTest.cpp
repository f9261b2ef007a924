// The scout screen against the veteran's stand-in server: its offers and
// labels, pulls of every currency with their bodies and what they take, the
// reveal and the result view, the gauge counting up into a new level after
// the result, the offers that change after a pull, the card limit, and every
// pull's failure leaving the screen usable with its box and nothing paid.

#include "ShopWorld.h"

#include "generals/layerGeneralDetailView.h"
#include "shop/GachaReveal.h"
#include "shop/SGachaData.h"
#include "shop/ST_GachaList.h"
#include "shop/ZRSelectGachaTableViewCell.h"
#include "shop/layerGiftAnimation.h"
#include "shop/listSelectGacha.h"
#include "ui/GdTableView.h"
#include "zrserver/Fault.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace zrtest;

namespace {

// The path on which the tests count pulls, read their bodies and inject faults.
constexpr const char* kPull = listSelectGacha::kPullPath;

// The row of an offer number; -1 when it is not listed.
int RowOfOffer(listSelectGacha* list, int sq) {
    // Rows without offer data are passed over, as the banner row carries no offer number. The row
    // is looked up anew for each tap, because the list changes after a pull.
    for (size_t i = 0; i < list->RowCount(); ++i)
        if (const SGachaData* offer = list->RowAt(i)->GetData(); offer && offer->g_sq == sq)
            return static_cast<int>(i);
    return -1;
}

// Scrolls the row's cell into the middle of the table; null when it is not there.
ZRSelectGachaTableViewCell* ShowRow(listSelectGacha* list, int row) {
    // The table has cells just for the rows in view, so the content is moved 100 points at a time
    // from its lowest offset until the wanted row has a cell.
    GdTableView* table = list->GetTableView();
    if (!table || row < 0)
        return nullptr;
    const float lo = table->minContainerOffset().y, hi = table->maxContainerOffset().y;
    // The extra 1 lets a last step that rounding put slightly over hi still run, and std::min
    // holds the offset at hi.
    for (float y = lo; y <= hi + 1; y += 100) {
        table->setContentOffset(gx::Point(0, std::min(y, hi)));
        for (gx::TableViewCell* used : table->getCellsInUse()) {
            if (used->getIdx() != static_cast<size_t>(row))
                continue;
            // The offset that puts the point 179 above the cell's origin at half the view's
            // height: with a view of 800 and a cell at 1000 it is 400 - 1179 = -779. The clamp
            // keeps the first and last rows from scrolling past the table's ends.
            const float want = table->getViewSize().height / 2 - (used->getPositionY() + 179);
            table->setContentOffset(gx::Point(0, std::clamp(want, lo, hi)));
            return dynamic_cast<ZRSelectGachaTableViewCell*>(used);
        }
    }
    return nullptr;
}

// Adds an open scout screen to the shop world. ready is true when the world came up and the screen
// has its list, so a test must assert it before using scout, which is null otherwise.
class ScoutWorld : public ShopWorld {
public:
    layerSelectGacha* scout = nullptr;

    ScoutWorld() {
        if (ready)
            scout = openScout();
        ready = ready && scout && scout->GetList();
    }
    // Taps the offer's scout button.
    bool tapOffer(int sq) {
        // False means the offer could not be brought into view. True says the button was tapped,
        // not that a pull was sent: a box may be waiting for its answer.
        ZRSelectGachaTableViewCell* cell = ShowRow(scout->GetList(), RowOfOffer(scout->GetList(), sq));
        if (!cell)
            return false;
        tapNode(cell->GetMainButton());
        advance(0.3f);
        return true;
    }
    // Until the result view is up (the film and the reveal on the virtual clock).
    bool waitForResult() {
        // Waits for a detail view of any kind, up to 60 virtual seconds. A treasure scout opens
        // none and must not be waited for here.
        return advanceUntilReplies([&] { return scout->GetDetailView() != nullptr; }, 60.0f);
    }
    // The box's second button (the shortfall boxes' first one goes to the shop).
    void cancelBox() {
        // Does nothing but let time pass when no box is up.
        if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
            tapNode(box->GetButton2());
        advance(0.5f);
    }
    // The server's gold, for a pull the local gold alone cannot pay.
    void serverGold(int gold) {
        // The server charges its own balance while the screen tests the local one for a shortfall,
        // so both are set. The old item is deleted first because cJSON's add would append a second
        // one of the same name.
        server().withState([&](cJSON* state) {
            cJSON_DeleteItemFromObjectCaseSensitive(state, "mem_gold");
            cJSON_AddNumberToObject(state, "mem_gold", gold);
        });
        data()->mem_gold = gold;
    }
    // The shown count when the last level-up overlay came.
    int reachedAt = -1;
    // Opens the level-up overlay's chest and takes its OK; false when none came.
    bool takeLevelUp(int level) {
        // Follows one overlay from its arrival to its end: wait for it, check that it belongs to
        // this screen and level, wait until it can be tapped, open it, then wait for its OK.
        if (!advanceUntilReplies([&] { return layerGiftAnimation::s_playerGiftAni != nullptr; }, 5.0f))
            return false;
        layerGiftAnimation* overlay = layerGiftAnimation::s_playerGiftAni;
        // Read before any tap, while the count stands still at the level.
        reachedAt = data()->mem_gacha_gauge;
        if (overlay->GetGachaScreen() != scout ||
            scout->GetLevelLabel()->getString() != "Lv." + std::to_string(level))
            return false;
        if (!advanceUntilReplies([&] { return overlay->IsTapToOpen(); }, 5.0f))
            return false;
        tapNode(overlay->GetCentre());
        if (!advanceUntilReplies([&] { return overlay->GetOKButton()->isVisible(); }, 10.0f))
            return false;
        tapNode(overlay->GetOKButton());
        advance(0.3f);
        // Also false when another overlay is up 0.3 s after the OK, so two levels in a row need a
        // pause between their overlays.
        return layerGiftAnimation::s_playerGiftAni == nullptr;
    }
    std::string lastPull() {
        // Without a request the text "(none)" matches no expected body, and the failure message
        // says so.
        const auto sent = server().requestsTo(kPull);
        return sent.empty() ? "(none)" : sent.back().body;
    }
};

TEST(ScoutScreen, TheVeteransOffersBalancesAndGaugeAreShown) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    listSelectGacha* list = w.scout->GetList();
    ASSERT_EQ(list->RowCount(), 6u) << "the banner row and five offers";
    EXPECT_GT(list->RowAt(0)->BannerCount(), 0u);
    for (int sq : {1, 2, 3, 6, 7})
        EXPECT_GE(RowOfOffer(list, sq), 1) << sq;
    EXPECT_EQ(w.scout->GetCardCountLabel()->getString(), "12/120");
    EXPECT_EQ(w.scout->GetGoldLabel()->getString(), "395");
    EXPECT_EQ(w.scout->GetSilverLabel()->getString(), "128,400");
    EXPECT_EQ(w.scout->GetHonorLabel()->getString(), "2,150");
    EXPECT_EQ(w.scout->GetTicketLabel()->getString(), "3");
    EXPECT_EQ(w.scout->GetLevelLabel()->getString(), "Lv.3");
    // The gauge stands at 64 and level 3 runs from 60 to 100, so 64 - 60 = 4 of 40 is 10%.
    EXPECT_EQ(w.scout->GetProgressLabel()->getString(), "10% (4/40)");
    EXPECT_EQ(w.scout->GetRankCount(), 2u);
}

TEST(ScoutScreen, AFailedOfferListShowsItsBoxAndLeavesAnEmptyScreenThatGoesBack) {
    // A lost connection, a reply that cannot be parsed, and a well-formed refusal under status
    // 200, each of which must end the same way.
    for (const zrserver::Fault& fault : {zrserver::Fault::drop(), zrserver::Fault::notJson(),
                                         zrserver::Fault::httpStatus(200, "{\"result\":-3874}")}) {
        // A plain ShopWorld, because ScoutWorld opens the screen in its constructor and the list
        // would be fetched before the fault is set.
        ShopWorld w;
        ASSERT_TRUE(w.ready);
        w.server().injectFault(layerSelectGacha::kListPath, fault);
        w.hub->NewLayer(ESELECT_OFFICE_LAYER_RECRUIT, -1);
        layerSelectGacha* scout = w.hub->GetSelectGacha();
        ASSERT_NE(scout, nullptr);
        w.settleReplies();
        EXPECT_TRUE(layerMsgBox::IsActive());
        EXPECT_EQ(scout->GetList()->RowCount(), 0u);
        EXPECT_TRUE(w.server().requestsTo(layerSelectGacha::kRankPath).empty()) << "no ticker without offers";
        // The box goes first, then the back button is tapped like a player would.
        w.closeBox();
        tapNode(scout->GetBackButton());
        w.advance(0.5f);
        EXPECT_EQ(w.hub->GetSelectGacha(), nullptr);
        EXPECT_NE(w.hub->GetCountryStreet(), nullptr);
    }
}

TEST(ScoutScreen, TheTickerShowsOtherPlayersPullsAndTheHelpPopupHoldsTheScreen) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.scout->GetTickerFrame()->isVisible());
    EXPECT_EQ(w.scout->GetRankNameLabel()->getString(), "Warden Osk scouted");
    // The next line follows once the first has moved out.
    EXPECT_TRUE(w.advanceUntilReplies(
        [&] { return w.scout->GetRankNameLabel()->getString() == "Lady Tamsin scouted"; }, 30.0f));
    // Both lines have been shown, so the ticker has nothing left to bring in.
    EXPECT_TRUE(w.scout->IsRankIdle());

    tapNode(w.scout->GetHelpButton());
    w.advance(0.3f);
    ASSERT_NE(w.scout->GetHelpPopup(), nullptr);
    EXPECT_FALSE(w.scout->GetList()->GetTableView()->isVisible());
    // The back button waits for the popup.
    w.scout->BtnBack(nullptr, 0);
    // Time for a wrongly accepted back to take effect before the screen is looked for. The handler
    // was called directly, so the popup covering the button is not what stops it.
    w.advance(0.3f);
    EXPECT_EQ(w.hub->GetSelectGacha(), w.scout);
    tapNode(w.scout->GetHelpOKButton());
    w.advance(0.3f);
    EXPECT_EQ(w.scout->GetHelpPopup(), nullptr);
    EXPECT_TRUE(w.scout->GetList()->GetTableView()->isVisible());
    tapNode(w.scout->GetBackButton());
    w.advance(0.5f);
    EXPECT_EQ(w.hub->GetSelectGacha(), nullptr);
    EXPECT_NE(w.hub->GetCountryStreet(), nullptr);
}

TEST(ScoutScreen, ATicketScoutRevealsItsGeneralAndTheGaugeCountsIntoTheNextLevel) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.tapOffer(3));
    EXPECT_EQ(w.boxText(), "Scout again with a ticket?");
    // Nothing is posted until the box is confirmed.
    w.confirm();
    EXPECT_EQ(w.lastPull(), "fm_g_sq=3");
    ASSERT_TRUE(w.waitForResult());
    auto* view = dynamic_cast<layerGeneralDetailView*>(w.scout->GetDetailView());
    ASSERT_NE(view, nullptr);
    ZRGameData* d = w.data();
    EXPECT_EQ(d->m_nSelectCardCount, 1);
    ASSERT_NE(d->m_pSelectCardDatas[0], nullptr);
    EXPECT_EQ(d->m_pSelectCardDatas[0]->mc_sq, 60001);
    EXPECT_TRUE(d->m_pSelectCardDatas[0]->is_new);
    // The veteran's 12 cards and the new one, matching the 13/120 on the label.
    EXPECT_EQ(d->m_pCardList->size(), 13u);
    EXPECT_EQ(d->mem_gt_cnt, 2) << "one ticket, no gold";
    EXPECT_EQ(w.gold(), 395);
    EXPECT_EQ(w.scout->GetCardCountLabel()->getString(), "13/120");
    // The result closed: the gauge counts from 64 to the server's 104, level 4.
    tapNode(view->GetBackButton());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return layerGiftAnimation::s_playerGiftAni != nullptr; }, 5.0f));
    EXPECT_EQ(w.scout->GetLevelLabel()->getString(), "Lv.4");
    // The shown count stops at 100 where level 4 begins, while the reached value keeps the
    // server's 104 for counting on after the reward.
    EXPECT_EQ(d->mem_gacha_gauge, 100);
    EXPECT_EQ(d->mem_gacha_gauge_reached, 104);
    EXPECT_EQ(w.scout->GetDetailView(), nullptr);
    EXPECT_TRUE(w.scout->GetList()->GetTableView()->isVisible());
}

TEST(ScoutScreen, TheGaugeStopsAtEachLevelForItsRewardAndCountsOnAfterIt) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    // The server's gauge at 110: the ticket pull brings it to 150, two levels up.
    w.server().withState([](cJSON* state) {
        cJSON_DeleteItemFromObjectCaseSensitive(state, "mem_gacha_gauge");
        cJSON_AddNumberToObject(state, "mem_gacha_gauge", 110);
    });
    // The screen still holds its own 64, so it has to count from there to 150 and passes the
    // levels at 100 and 140 on the way.
    ASSERT_TRUE(w.tapOffer(3));
    w.confirm();
    ASSERT_TRUE(w.waitForResult());
    // Leaving the result is what starts the count.
    w.scout->DetailViewBack();
    // The order matters: the count waits at 100 until the first overlay is taken and just then
    // goes on to 140.
    EXPECT_TRUE(w.takeLevelUp(4));
    EXPECT_EQ(w.reachedAt, 100);
    EXPECT_TRUE(w.takeLevelUp(5));
    EXPECT_EQ(w.reachedAt, 140);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.scout->IsCounting(); }, 5.0f));
    EXPECT_EQ(w.data()->mem_gacha_gauge, 150);
    // Level 5 begins at 140 and spans 50, so 150 - 140 = 10 of 50 is 20%.
    EXPECT_EQ(w.scout->GetProgressLabel()->getString(), "20% (10/50)");
    EXPECT_EQ(layerGiftAnimation::s_playerGiftAni, nullptr);
    EXPECT_EQ(w.scout->GetGaugeBlock(), nullptr) << "the screen takes taps again";
}

TEST(ScoutScreen, HonorAndSilverScoutsPayCountTimesThePrice) {
    {
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        // 2150 honor at 200: ten pulls, not "ten because above 2000".
        w.data()->mem_honor_cnt = 2150;
        ASSERT_TRUE(w.tapOffer(6));
        // Honor and silver scouts are posted without a box, so the replies are awaited straight
        // after the tap.
        w.settleReplies();
        EXPECT_EQ(w.lastPull(), "fm_g_sq=6&fm_g_cnt=10");
        ASSERT_TRUE(w.waitForResult());
        EXPECT_EQ(w.data()->m_nSelectCardCount, 10);
        // Ten pulls at 200 take 2000 of the 2150.
        EXPECT_EQ(w.data()->mem_honor_cnt, 150);
    }
    {
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        w.data()->mem_honor_cnt = 700;
        ASSERT_TRUE(w.tapOffer(6));
        w.settleReplies();
        // 700 / 200 rounds down to 3; the remaining 100 buys nothing.
        EXPECT_EQ(w.lastPull(), "fm_g_sq=6&fm_g_cnt=3");
    }
    {
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.tapOffer(7));
        w.settleReplies();
        EXPECT_EQ(w.lastPull(), "fm_g_sq=7");
        // The silver scout costs 5000: 128400 - 5000.
        EXPECT_EQ(w.data()->mem_silv, 123400);
        EXPECT_NE(layerGiftAnimation::s_playerGiftAni, nullptr) << "the treasure's overlay";
        const auto& treasures = *w.data()->m_pTreasureList;
        EXPECT_TRUE(std::any_of(treasures.begin(), treasures.end(),
                                [](ZRTreasureData* t) { return t->trea_sq == 1; }));
        // A treasure has its overlay in place of the film and the result view.
        EXPECT_EQ(w.scout->GetDetailView(), nullptr);
    }
}

TEST(ScoutScreen, TheOnceOfferGoesAndTheSaleIsChargedOnce) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    // Enough for both pulls, 250 for the first offer and 450 for the second.
    w.serverGold(2000);
    ASSERT_TRUE(w.tapOffer(1));
    w.confirm();
    ASSERT_TRUE(w.waitForResult());
    EXPECT_EQ(w.data()->m_nSelectCardCount, 5);
    // The list is already renewed while the result is still open.
    EXPECT_EQ(RowOfOffer(w.scout->GetList(), 1), -1) << "offer 1 is gone";
    w.scout->CloseGeneralDetailView();
    w.advance(0.5f);

    ASSERT_TRUE(w.tapOffer(2));
    EXPECT_EQ(w.boxText(), "Scout eleven generals for 450 gold?");
    // Taken after the first pull was paid, so the difference is the sale price alone.
    const long long before = w.gold();
    w.confirm();
    ASSERT_TRUE(w.waitForResult());
    EXPECT_EQ(w.gold(), before - 450);
    EXPECT_EQ(w.data()->m_nSelectCardCount, 11);
    w.scout->CloseGeneralDetailView();
    w.advance(0.5f);
    // The sale held for one pull; the same offer now asks its full price of 500.
    ASSERT_TRUE(w.tapOffer(2));
    EXPECT_EQ(w.boxText(), "Scout eleven generals for 500 gold?");
}

TEST(ScoutScreen, ShortfallsAndTheBarracksStopAPullBeforeItIsSent) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    // Bonus gold is set to zero as well, since it would count towards the price: 250 - 100 leaves
    // the 150 in the box.
    w.data()->mem_gold = 100;
    w.data()->mem_bonus_gold = 0;
    ASSERT_TRUE(w.tapOffer(1));
    EXPECT_EQ(w.boxText(), "You need 150 more gold.\n(price: 250 gold)");
    w.cancelBox();
    w.data()->mem_silv = 10;
    ASSERT_TRUE(w.tapOffer(7));
    // The silver price of 5000 less the 10 held.
    EXPECT_NE(w.boxText().find("4990"), std::string::npos) << w.boxText();
    w.cancelBox();
    // Full barracks: no general, but a treasure still.
    w.data()->card_limit_cnt = 12;
    // 12 cards owned against a limit of 12. Tickets are at hand, so the barracks are the one thing
    // in the way.
    ASSERT_TRUE(w.tapOffer(3));
    EXPECT_EQ(w.boxText(), "Your barracks are full.") << w.boxText();
    w.closeBox();
    // Covers all three refusals above: gold, silver and barracks.
    EXPECT_TRUE(w.server().requestsTo(kPull).empty());
    w.data()->mem_silv = 128400;
    // The limit is still 12 here, so this shows that a treasure scout does not look at the
    // barracks.
    ASSERT_TRUE(w.tapOffer(7));
    w.settleReplies();
    EXPECT_EQ(w.lastPull(), "fm_g_sq=7");
}

TEST(ScoutScreen, ScoutingAgainFromTheResultTestsThePriceAndTheBarracksFirst) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.tapOffer(3));
    w.confirm();
    ASSERT_TRUE(w.waitForResult());
    // Again, with a ticket left: the same pull, posted at once.
    w.scout->ReStartGacha(1);
    w.settleReplies();
    // The second request goes out without a confirm, unlike the first.
    EXPECT_EQ(w.server().requestsTo(kPull).size(), 2u);
    ASSERT_TRUE(w.waitForResult());
    // Two pulls, two tickets: 3 to 1.
    EXPECT_EQ(w.data()->mem_gt_cnt, 1);
    // A full barracks: the card-limit box, nothing sent, the screen back.
    w.data()->card_limit_cnt = static_cast<int>(w.data()->m_pCardList->size());
    // Called with the second result still open; the refusal has to close it and bring the list
    // back, or the player would be left behind the box.
    w.scout->ReStartGacha(1);
    w.advance(0.5f);
    EXPECT_EQ(w.boxText(), "Your barracks are full.");
    EXPECT_EQ(w.server().requestsTo(kPull).size(), 2u);
    EXPECT_EQ(w.scout->GetDetailView(), nullptr);
    EXPECT_TRUE(w.scout->GetList()->GetTableView()->isVisible());
    w.closeBox();
    // Nothing left to pay with: the gold shortfall, nothing sent.
    w.data()->card_limit_cnt = 120;
    w.data()->mem_gt_cnt = 0;
    w.data()->mem_gold = 10;
    w.data()->mem_bonus_gold = 0;
    // With no ticket the pull falls back to gold: 50 asked, 10 held, 40 missing.
    w.scout->ReStartGacha(1);
    w.advance(0.5f);
    EXPECT_EQ(w.boxText(), "You need 40 more gold.\n(price: 50 gold)");
    EXPECT_EQ(w.server().requestsTo(kPull).size(), 2u);
    EXPECT_EQ(w.data()->mem_gold, 10);
}

TEST(ScoutScreen, EveryFailedPullShowsItsBoxPaysNothingAndTheNextPullGoesThrough) {
    // The last entry is a success by its result code that promises five cards and sends none, and
    // it must be handled as a failure too.
    const struct {
        const char* name;
        zrserver::Fault fault;
    } faults[] = {
        {"no reply", zrserver::Fault::drop()},
        {"server error", zrserver::Fault::httpStatus(500)},
        {"not JSON", zrserver::Fault::notJson()},
        {"refused", zrserver::Fault::httpStatus(200, "{\"result\":-3873}")},
        {"no cards",
         zrserver::Fault::httpStatus(200, "{\"result\":1,\"card_count\":\"5\",\"card_data\":[]}")},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        // A new world per fault, so the veteran's starting balances can be compared as fixed
        // numbers.
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        w.server().injectFault(kPull, f.fault);
        ASSERT_TRUE(w.tapOffer(3));
        w.confirm();
        EXPECT_TRUE(layerMsgBox::IsActive());
        EXPECT_FALSE(w.data()->m_bWaiting);
        // The starting 3 tickets, 395 gold and 12 cards: payment must wait for a usable reply.
        EXPECT_EQ(w.data()->mem_gt_cnt, 3);
        EXPECT_EQ(w.gold(), 395);
        EXPECT_EQ(w.data()->m_pCardList->size(), 12u);
        EXPECT_EQ(w.scout->GetDetailView(), nullptr);
        EXPECT_TRUE(w.scout->GetList()->GetTableView()->isVisible());
        w.closeBox();
        // The fault served one request, so this pull reaches the normal reply. It fails if the
        // earlier error left the waiting flag set or the list hidden.
        ASSERT_TRUE(w.tapOffer(3));
        w.confirm();
        EXPECT_TRUE(w.waitForResult());
    }
}

} // namespace
