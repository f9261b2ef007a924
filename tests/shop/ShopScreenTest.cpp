// The shop against the veteran's stand-in server: its four tabs, the buys
// with gold and honor, the real-money purchase through the store with its
// pending state, and every buy's failure leaving the shop usable with its
// box and nothing paid.

#include "ShopWorld.h"

#include "data/SPOPUP_INFO.h"
#include "data/ZRPendingPayments.h"
#include "shop/ST_ShopIcon.h"
#include "town/layerEventOneTimePopup.h"
#include "town/objMainButton5.h"
#include "zrserver/Fault.h"
#include "zrserver/PaymentRoute.h"
#include "zrserver/ShopRoute.h"

#include "gx/text/Label.h"

#include <cJSON.h>

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

// Every label text under a node.
bool Shows(gx::Node* node, const std::string& text) {
    // The search goes depth first and stops at the first match. The whole text must be equal, so
    // "130" is not found inside a longer caption, and visibility is not looked at: a hidden label
    // with the text counts too.
    if (auto* label = dynamic_cast<gx::Label*>(node); label && label->getString() == text)
        return true;
    for (gx::Node* child : node->getChildren())
        if (Shows(child, text))
            return true;
    return false;
}

// Every tapped tab differs from the one before it, so its first tap has to send a request and its
// second tap must not. The server's record covers the whole life of the world, which is why a
// count of 1 after both taps settles both halves.
TEST(ShopScreen, EachTabLoadsItsPacksAndTheCurrentTabIsNotLoadedAgain) {
    ShopWorld w;
    ASSERT_TRUE(w.ready);
    // -1 asks for no particular tab, and the gold tab is what the shop falls back to.
    layerShopMenu* shop = w.openShop(-1);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetCurrentTab(), ESHOP_TAB_GOLD);
    EXPECT_EQ(shop->GetPackCount(), 3u);
    // The event pack: 100 gold, 130 delivered, badge 30, priced in dollars.
    EXPECT_TRUE(Shows(shop->GetContent(), "$4.99"));
    EXPECT_TRUE(Shows(shop->GetContent(), "130"));
    EXPECT_TRUE(Shows(shop->GetContent(), "100"));
    struct Tab {
        ESHOP_TAB tab;
        const char* path;
        size_t packs;
    };
    // Gold is left out because opening the shop has already loaded it, so a first tap on it here
    // would be a tap on the current tab.
    for (const Tab t : {Tab{ESHOP_TAB_SILVER, layerShopMenu::kSilverPath, 2},
                        Tab{ESHOP_TAB_POTION, layerShopMenu::kPotionPath, 5},
                        Tab{ESHOP_TAB_SEAL, layerShopMenu::kSealPath, 2}}) {
        tapNode(shop->GetTabButton(t.tab));
        w.settleReplies();
        EXPECT_EQ(shop->GetCurrentTab(), t.tab);
        EXPECT_EQ(shop->GetPackCount(), t.packs) << t.path;
        EXPECT_EQ(w.server().requestsTo(t.path).size(), 1u) << t.path;
        tapNode(shop->GetTabButton(t.tab));
        w.settleReplies();
        EXPECT_EQ(w.server().requestsTo(t.path).size(), 1u) << "the current tab again: " << t.path;
    }
}

// The flag and the banner pointer are static and outlive a world, so the flag is set back to false
// before the first opening. Otherwise an earlier test that opened the shop could keep the banner
// away.
TEST(ShopScreen, TheShopBannerOfTheLoginShowsOnceARun) {
    ShopWorld w;
    ASSERT_TRUE(w.ready);
    // The popup data has to be in place before the shop opens, since the opening is the moment
    // that decides about the banner.
    w.data()->m_pPopupInfo = std::make_unique<SPOPUP_INFO>();
    w.data()->m_pPopupInfo->store_pop = true;
    layerEventOneTimePopup::m_bIsShopOpened = false;
    ASSERT_NE(w.openShop(ESHOP_TAB_GOLD), nullptr);
    ASSERT_NE(layerEventOneTimePopup::s_playerPopupImg, nullptr);
    EXPECT_TRUE(layerEventOneTimePopup::m_bIsShopOpened);
    zrtest::tapNode(layerEventOneTimePopup::s_playerPopupImg->GetCloseButton());
    w.advance(0.3f);
    // The pointer has to be null here, or the last check of the test could not tell a banner left
    // open from a new one.
    EXPECT_EQ(layerEventOneTimePopup::s_playerPopupImg, nullptr);
    // The shop again in the same run: no banner.
    w.hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.advance(0.3f);
    // Another tab is used for the second visit, so the banner is held back for the shop as a
    // whole. The non-null result also rules out that it is missing only because the shop did not
    // open.
    ASSERT_NE(w.openShop(ESHOP_TAB_SILVER), nullptr);
    EXPECT_EQ(layerEventOneTimePopup::s_playerPopupImg, nullptr);
}

// The balances are totals after the buy, not differences. A balance the buy must not touch repeats
// its value from before, so each case also checks that nothing else moved. The first silver pack
// takes gold from 395 to 375, a price of 20, and silver from 128400 to 139600, a gain of 11200.
struct BuyCase {
    ESHOP_TAB tab;
    size_t pack;
    const char* path;
    const char* body;
    long long gold; // gold plus bonus gold after the buy (395 before)
    int honor;      // 2150 before
    int silver;     // 128400 before
    int seals;      // 7 before
    const char* done;
};

TEST(ShopScreen, ABuyIsConfirmedPostedAndTheServersBalancesReplaceThePlayers) {
    // The prices follow from the totals: 20 gold for the silver, 100 gold for 30 seals, 300 honor
    // for the first potion and 10 gold for the fourth. The two potion cases share a route but draw
    // on different balances, so a mix-up of honor and gold would show.
    const BuyCase cases[] = {
        {ESHOP_TAB_SILVER, 0, "/store/Silver_Buy.php", "fm_sliv_sq=1", 375, 2150, 139600, 7,
         "The silver was added to your purse."},
        {ESHOP_TAB_SEAL, 1, "/store/Seal_Buy.php", "fm_seal_sq=2", 295, 2150, 128400, 37,
         "30 seals were added."},
        // Honor potions are told by their kind, not their number.
        {ESHOP_TAB_POTION, 0, "/store/Portion_StoreBuy.php", "fm_sq=1", 395, 1850, 128400, 7,
         "1 AP potions were added to your items."},
        {ESHOP_TAB_POTION, 3, "/store/Portion_StoreBuy.php", "fm_sq=4", 385, 2150, 128400, 7,
         "1 BP potions were added to your items."},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.body);
        // A new world for each case puts the balances back to 395, 2150, 128400 and 7. In a shared
        // one the expected totals would depend on the order of the cases.
        ShopWorld w;
        ASSERT_TRUE(w.ready);
        layerShopMenu* shop = w.openShop(c.tab);
        ASSERT_NE(shop, nullptr);
        // The pack index must lie inside the loaded list before its button is asked for and
        // tapped.
        ASSERT_GT(shop->GetPackCount(), c.pack);
        tapNode(shop->GetPackButton(c.pack));
        w.advance(0.3f);
        ASSERT_TRUE(layerMsgBox::IsActive());
        // The tap on the pack only brings up the question. This taps its first button and waits
        // until the request is no longer pending, so the reply has been applied when the balances
        // are read below.
        w.confirm();
        // Exactly one request is demanded before the first is read: none would make the index
        // invalid, and two would mean a double buy.
        const auto sent = w.server().requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, c.body);
        // Gold and bonus gold are added together, so the case does not say which of the two pays
        // first.
        EXPECT_EQ(w.gold(), c.gold);
        EXPECT_EQ(w.data()->mem_honor_cnt, c.honor);
        EXPECT_EQ(w.data()->mem_silv, c.silver);
        EXPECT_EQ(w.data()->mem_seal_cnt, c.seals);
        EXPECT_EQ(w.boxText(), c.done);
    }
}

// The steps share one world and build on each other: the balances are changed by hand between
// them, and the potion route is checked once for all three potion taps.
TEST(ShopScreen, WhatCannotBePaidOrBoughtSendsNothing) {
    ShopWorld w;
    ASSERT_TRUE(w.ready);
    // A potion of kind 6 for 10 gold with 5 gold: the gold shortfall, whose
    // first button goes to the gold tab.
    w.data()->mem_gold = 5;
    w.data()->mem_bonus_gold = 0;
    layerShopMenu* shop = w.openShop(ESHOP_TAB_POTION);
    ASSERT_NE(shop, nullptr);
    tapNode(shop->GetPackButton(3));
    w.advance(0.3f);
    EXPECT_EQ(w.boxText(), "You need 5 more gold.");
    // The first button moves the shop to the gold tab, so the potion tab has to be opened and
    // loaded again before the next potion can be tapped.
    w.confirm();
    EXPECT_EQ(shop->GetCurrentTab(), ESHOP_TAB_GOLD);
    // Honor potions: 300 honor with 100 held, a box without a way on.
    w.data()->mem_honor_cnt = 100;
    tapNode(shop->GetTabButton(ESHOP_TAB_POTION));
    w.settleReplies();
    tapNode(shop->GetPackButton(0));
    w.advance(0.3f);
    // Only the missing amount is looked for, 300 - 100 = 200, not the wording around it.
    EXPECT_NE(w.boxText().find("200"), std::string::npos) << w.boxText();
    // The box has to be gone before the next tap, because that step expects no box at all.
    w.closeBox();
    // A potion of kind 4 is shown but does nothing when tapped.
    ASSERT_EQ(shop->GetPackCount(), 5u);
    ASSERT_NE(shop->GetPackButton(4), nullptr);
    tapNode(shop->GetPackButton(4));
    w.advance(0.3f);
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_TRUE(w.server().requestsTo("/store/Portion_StoreBuy.php").empty());
    EXPECT_EQ(w.data()->mem_honor_cnt, 100);
    // Bonus gold alone, exactly the price: the confirmation.
    w.data()->mem_gold = 0;
    // 0 gold and 20 bonus gold meet the price of 20 exactly: equal is enough, and bonus gold
    // counts like gold.
    w.data()->mem_bonus_gold = 20;
    tapNode(shop->GetTabButton(ESHOP_TAB_SILVER));
    w.settleReplies();
    tapNode(shop->GetPackButton(0));
    w.advance(0.3f);
    EXPECT_EQ(w.boxText(), "Buy 11200 silver?");
}

// How a buy's request fails.
struct FailCase {
    const char* name;
    zrserver::Fault fault;
};

// Three buys times five faults give fifteen worlds, each with fresh balances. Nothing takes the
// fault away before the second try, so the test relies on an injected fault being spent on one
// request.
TEST(ShopScreen, EveryFailedBuyShowsItsBoxPaysNothingAndLeavesTheShopUsable) {
    // The refusal arrives with HTTP status 200, so only the result in its body tells it from a
    // success. The other four fail in the transport, the status or the form of the body.
    const FailCase faults[] = {
        {"no reply", zrserver::Fault::drop()},
        {"server error", zrserver::Fault::httpStatus(500)},
        {"not JSON", zrserver::Fault::notJson()},
        {"refused", zrserver::Fault::httpStatus(200, "{\"result\":-3873}")},
        {"cut short", zrserver::Fault::cutBody(5)},
    };
    // The gold total serves only as an upper limit in this test; the exact balances are taken from
    // the server's state.
    const BuyCase buys[] = {
        {ESHOP_TAB_SILVER, 0, "/store/Silver_Buy.php", "fm_sliv_sq=1", 375, 2150, 139600, 7, ""},
        {ESHOP_TAB_SEAL, 1, "/store/Seal_Buy.php", "fm_seal_sq=2", 295, 2150, 128400, 37, ""},
        {ESHOP_TAB_POTION, 0, "/store/Portion_StoreBuy.php", "fm_sq=1", 395, 1850, 128400, 7, ""},
    };
    for (const BuyCase& b : buys) {
        for (const FailCase& f : faults) {
            SCOPED_TRACE(std::string(b.path) + ", " + f.name);
            ShopWorld w;
            ASSERT_TRUE(w.ready);
            layerShopMenu* shop = w.openShop(b.tab);
            ASSERT_NE(shop, nullptr);
            // The fault is set on the buy's own path after the tab has loaded, so the packs are
            // there and only the purchase fails.
            w.server().injectFault(b.path, f.fault);
            tapNode(shop->GetPackButton(b.pack));
            w.advance(0.3f);
            w.confirm();
            EXPECT_TRUE(layerMsgBox::IsActive()) << "a box says what happened";
            EXPECT_FALSE(w.data()->m_bWaiting);
            // The balances stay as they were even where the server may have booked the buy before
            // its reply was lost. The client takes new balances from a reply and never works them
            // out itself.
            EXPECT_EQ(w.gold(), 395);
            EXPECT_EQ(w.data()->mem_honor_cnt, 2150);
            EXPECT_EQ(w.data()->mem_silv, 128400);
            EXPECT_EQ(w.data()->mem_seal_cnt, 7);
            w.closeBox();
            // The same buy again goes through, and the player holds what the
            // server says (a reply lost on the way may have paid once there).
            tapNode(shop->GetPackButton(b.pack));
            w.advance(0.3f);
            w.confirm();
            EXPECT_EQ(w.boxTitle(), "Notice");
            cJSON* state = cJSON_Parse(w.server().stateText().c_str());
            // A key that is missing or not a number gives -1. A state text that does not parse
            // does the same for every key, so the comparisons fail with a clear value, such as -2
            // for the gold sum, instead of reading a null pointer.
            const auto number = [&](const char* key) {
                const cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
                return cJSON_IsNumber(item) ? static_cast<long long>(item->valuedouble) : -1;
            };
            EXPECT_EQ(w.gold(), number("mem_gold") + number("mem_bonus_gold"));
            // For the first silver pack the total is 375 if only the second try was booked and 355
            // if the lost first one was booked as well. Both are right, so the limit is not an
            // equality.
            EXPECT_LE(w.gold(), b.gold);
            if (b.tab == ESHOP_TAB_POTION) {
                EXPECT_EQ(w.data()->mem_honor_cnt, number("mem_honor_cnt"));
            }
            if (b.tab == ESHOP_TAB_SEAL) {
                EXPECT_EQ(w.data()->mem_seal_cnt, number("mem_seal_cnt"));
            }
            // The tree is freed only after the last use of number(), which reads from it.
            cJSON_Delete(state);
            w.closeBox();
        }
    }
}

// Each fault meets a world of its own, so the tab's very first load is the one that fails and no
// packs from an earlier load can hide it.
TEST(ShopScreen, AFailedTabLoadShowsItsBoxGivesTheBarBackAndTheTabLoadsWhenOpenedAgain) {
    const zrserver::Fault faults[] = {zrserver::Fault::drop(), zrserver::Fault::httpStatus(500),
                                      zrserver::Fault::notJson(),
                                      zrserver::Fault::httpStatus(200, "{\"result\":-3874}")};
    for (const zrserver::Fault& fault : faults) {
        ShopWorld w;
        ASSERT_TRUE(w.ready);
        // Opening the shop sends the request at once, so the fault must be in place before it.
        w.server().injectFault(layerShopMenu::kSilverPath, fault);
        layerShopMenu* shop = w.openShop(ESHOP_TAB_SILVER);
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(layerMsgBox::IsActive());
        EXPECT_EQ(shop->GetPackCount(), 0u);
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL) << "the bottom bar is given back";
        w.closeBox();
        // The way leads over the gold tab because a tap on the current tab sends nothing. Tapping
        // silver directly would leave it empty.
        tapNode(shop->GetTabButton(ESHOP_TAB_GOLD));
        w.settleReplies();
        tapNode(shop->GetTabButton(ESHOP_TAB_SILVER));
        w.settleReplies();
        EXPECT_EQ(shop->GetPackCount(), 2u);
        EXPECT_FALSE(layerMsgBox::IsActive());
    }
}

// One purchase story in order: asked for, cancelled, made with its report lost, then reported
// again. The store double answers only when told, which keeps a purchase open for as long as a
// step needs it.
TEST(ShopScreen, OnePurchaseAtATimeAndAReportWithoutAnswerStaysPending) {
    ShopWorld w;
    ASSERT_TRUE(w.ready);
    layerShopMenu* shop = w.openShop(ESHOP_TAB_GOLD);
    ASSERT_NE(shop, nullptr);
    tapNode(shop->GetPackButton(0));
    w.advance(0.3f);
    ASSERT_EQ(w.store.asked, (std::vector<std::string>{"zr.gold.100"}));
    // While the store has it, a second pack is not bought.
    tapNode(shop->GetPackButton(1));
    w.advance(0.3f);
    // The second pack never reached the store; the shop itself refused it.
    EXPECT_EQ(w.store.asked.size(), 1u);
    EXPECT_EQ(w.boxText(), "Your last purchase is still being completed. Please wait until it is done.");
    w.closeBox();
    // Cancelled in the store: nothing reported, nothing pending.
    HeldStore::answer(0, "");
    w.advance(0.3f);
    // The empty record is handed on as null, as for a purchase that never came about, so there is
    // nothing to report.
    EXPECT_TRUE(w.server().requestsTo(zrserver::kPaymentPath).empty());
    EXPECT_FALSE(ZRPurchaseState::Pending());

    // Made, but its report finds no server: kept and shown as pending.
    tapNode(shop->GetPackButton(0));
    w.advance(0.3f);
    // A second request to the store shows that the cancelled purchase no longer blocks the shop.
    ASSERT_EQ(w.store.asked.size(), 2u);
    // The store's answer sets off the report, so the fault has to be waiting on the payment path
    // before the answer is given.
    w.server().injectFault(zrserver::kPaymentPath, zrserver::Fault::drop());
    HeldStore::answer(kPurchaseDone, HeldStore::record("T.0001", "zr.gold.100"));
    w.advance(0.3f);
    EXPECT_TRUE(ZRPurchaseState::Pending());
    EXPECT_EQ(ZRPendingPayments::Load().size(), 1u);
    ASSERT_NE(shop->GetPendingLabel(), nullptr);
    EXPECT_TRUE(shop->GetPendingLabel()->isVisible());
    EXPECT_EQ(w.gold(), 395) << "nothing credited yet";
    tapNode(shop->GetPackButton(0));
    w.advance(0.3f);
    // The store has finished by now, yet the unreported payment alone is enough to block a new
    // purchase.
    EXPECT_EQ(w.store.asked.size(), 2u) << "nothing bought while a report waits";
    w.closeBox();

    // The gold tab again sends the kept report: credited once, no longer pending.
    tapNode(shop->GetTabButton(ESHOP_TAB_SILVER));
    w.settleReplies();
    tapNode(shop->GetTabButton(ESHOP_TAB_GOLD));
    w.settleReplies();
    // The dropped report counts as a request too: one lost and one sent again make 2.
    EXPECT_EQ(w.server().requestsTo(zrserver::kPaymentPath).size(), 2u);
    EXPECT_FALSE(ZRPurchaseState::Pending());
    EXPECT_TRUE(ZRPendingPayments::Load().empty());
    // 395 + 130 = 525: the event pack credits the delivered amount, not its base of 100, and does
    // so once although two reports were sent.
    EXPECT_EQ(w.gold(), 525);
    // The label may be removed or just hidden; either is accepted, and the null test comes first.
    EXPECT_TRUE(!shop->GetPendingLabel() || !shop->GetPendingLabel()->isVisible());
}

} // namespace
