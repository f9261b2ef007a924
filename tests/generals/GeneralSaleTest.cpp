/*
 * Sells generals through the multi-select list and through the single-card detail view, with a
 * test server answering. The tests put cards, decks and silver into the shared game data, queue
 * the sale's reply or fault, then call the button handlers and settle the requests before reading
 * silver, card list, selection and message box. A good sale must remove the cards and pay once,
 * while a failed, refused or busy one must leave cards and silver as they were. The reply or fault
 * has to be in place before the sale goes out.
 */
#include "GeneralsWorld.h"

#include "MsgBoxText.h"
#include "ZRTextFill.h"
#include "shop/layerSelectGacha.h"
#include "ui/DisplayText.h"
#include "ui/layerImgMsgBox.h"
#include "ui/layerMsgBox.h"
#include "ui/layerSellGeneralMsgBox.h"

#include "zrserver/Fault.h"

#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::GeneralsWorld;

// Replies and faults are registered under this path and recorded requests are looked up by it, so
// one shared spelling keeps a "nothing was sent" check from passing on a mistyped path.
constexpr const char* kSell = "/commander/MgrHero_Remove.php";

// Three generals of 100, 200 and 300 silver in no deck, and one in deck 2.
layerGeneralList* SellingList(GeneralsWorld& w) {
    // The prices differ so that a sum tells which cards were paid for: 11, 12 and 13 make 600, and
    // the deck card's 400 would bring it to 1000.
    w.card({.mc_sq = 11, .price = 100});
    w.card({.mc_sq = 12, .price = 200});
    w.card({.mc_sq = 13, .price = 300});
    w.card({.mc_sq = 14, .price = 400});
    // The current deck is set before deck(), which rebuilds both the deck it is given and the
    // current one.
    ZRGameData::GetInst()->m_nCurDeck = 0;
    w.deck(2, {14});
    ZRGameData::GetInst()->mem_silv = 1000;
    layerGeneralList* l = w.list(0);
    if (!l)
        return nullptr;
    // Selling mode has to be on before the taps. A second press of the same button leaves the mode
    // and empties the choice.
    l->BtnDismissal(nullptr, 32);
    // Four cards fit the first row of five, so their cells are in use without scrolling. The tap
    // results are not checked here; a missed tap shows up later as a wrong body or count.
    for (int mc : {11, 12, 13})
        GeneralsWorld::tapCard(l, mc);
    return l;
}

// Presses OK, then the confirm button of the box this opens, and lets the sale run to its end.
// ASSERT_NE needs a void function and returns from this helper alone, so a missing box fails the
// test but the caller's remaining lines still run.
void Confirm(GeneralsWorld& w, layerGeneralList* l) {
    l->BtnSelectOK(nullptr, 32);
    ASSERT_NE(layerSellGeneralMsgBox::s_playerMsgBox, nullptr);
    zrtest::tapNode(layerSellGeneralMsgBox::s_playerMsgBox->GetConfirmButton());
    w.s.w.settleRequests();
    w.s.w.advance(0.1f);
}

} // namespace

// An empty choice is caught at the OK press: a notice appears and the confirm box is not created,
// so its static pointer stays null.
TEST(GeneralSale, NothingChosenShowsItsBoxAndSendsNothing) {
    GeneralsWorld w;
    w.card({.mc_sq = 11});
    layerGeneralList* l = w.list(0);
    ASSERT_NE(l, nullptr);
    l->BtnDismissal(nullptr, 32);
    w.s.w.server().clearRecord();
    l->BtnSelectOK(nullptr, 32);
    EXPECT_EQ(zrtest::boxText(), ZRUI::DisplayText(3825));
    EXPECT_EQ(layerSellGeneralMsgBox::s_playerMsgBox, nullptr);
    // Right after the press a missing request proves little, so some time passes first to let a
    // late one reach the record.
    w.s.w.advance(0.2f);
    EXPECT_TRUE(w.s.w.server().requestsTo(kSell).empty());
}

// Both cases start from 1000 silver. Without a balance, 1000 + 100 + 200 + 300 gives 1600 and the
// box says 600. With mem_silv at 1650 the box says 1650 - 1000 = 650, the change in the balance
// and not the sum of the prices.
TEST(GeneralSale, ThreeGeneralsGoInOneBodyAndTheBoxReportsTheirSilver) {
    struct Case {
        const char* reply;
        int silver;   // afterwards
        int received; // in the box
    };
    // Without a balance the prices are added once; a balance in the reply is taken as it is.
    const Case cases[] = {{R"({"result":1})", 1600, 600}, {R"({"result":1,"mem_silv":"1650"})", 1650, 650}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        GeneralsWorld w;
        w.s.w.server().addJson(kSell, c.reply);
        layerGeneralList* l = SellingList(w);
        ASSERT_NE(l, nullptr);
        Confirm(w, l);
        const auto sent = w.s.w.server().requestsTo(kSell);
        ASSERT_EQ(sent.size(), 1u);
        // One request carries the three cards: the first key has no number, the later ones count
        // from 2, and the values follow the order of the taps.
        EXPECT_EQ(sent[0].body, "fm_mc_sq=11&fm_mc_sq2=12&fm_mc_sq3=13");
        ZRGameData* d = ZRGameData::GetInst();
        EXPECT_EQ(d->mem_silv, c.silver);
        EXPECT_EQ(d->m_pCardList->size(), 1u) << "only the deck card stays";
        EXPECT_TRUE(d->m_vecMultiSelect.empty());
        EXPECT_EQ(zrtest::boxText(), ZRUTIL::FillText(ZRUI::DisplayTextLF(3768), {c.received}));
        // The label and the table are checked apart from the game data, so a sale that updates the
        // data but not the screen fails here.
        EXPECT_EQ(l->GetCountLabel()->getString(), "1/" + std::to_string(d->card_limit_cnt));
        EXPECT_EQ(GeneralsWorld::shown(l).size(), 1u) << "the table lost the sold rows";
    }
}

TEST(GeneralSale, AFailedSaleKeepsTheCardsChosenPaysNothingAndLeavesAUsableScreen) {
    struct Case {
        const char* name;
        zrserver::Fault fault;
        const char* reply;
        int textId; // the box: 3665 network, else the refusal's text
    };
    // The first three cases end in the network box although the queued reply says success. In the
    // last one the reply does arrive, and its result of -3554 selects text 3554.
    const Case cases[] = {
        {"server error", zrserver::Fault::httpStatus(500), R"({"result":1})", 3665},
        {"dropped", zrserver::Fault::drop(), R"({"result":1})", 3665},
        {"not JSON", zrserver::Fault::notJson(), R"({"result":1})", 3665},
        {"refused", zrserver::Fault::delay(0), R"({"result":-3554})", 3554},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        w.s.w.server().addJson(kSell, c.reply);
        w.s.w.server().injectFault(kSell, c.fault);
        layerGeneralList* l = SellingList(w);
        ASSERT_NE(l, nullptr);
        Confirm(w, l);
        ZRGameData* d = ZRGameData::GetInst();
        EXPECT_EQ(d->mem_silv, 1000);
        EXPECT_EQ(d->m_pCardList->size(), 4u);
        EXPECT_EQ(d->m_vecMultiSelect.size(), 3u) << "still chosen";
        EXPECT_EQ(zrtest::boxText(), ZRUI::DisplayText(c.textId));
        // The waiting state has to end after a failure too, not just after a good reply.
        EXPECT_FALSE(d->m_bWaiting);
        // The screen goes on: leaving selling mode works.
        l->BtnDismissal(nullptr, 32);
        EXPECT_TRUE(d->m_vecMultiSelect.empty());
    }
}

// A sale confirmed while another request occupies the API client is turned down with a box, and it
// is not kept to be sent later.
TEST(GeneralSale, ABusyClientShowsTheRetryBoxAndSendsNothing) {
    GeneralsWorld w;
    w.s.w.server().addJson(kSell, R"({"result":1})");
    layerGeneralList* l = SellingList(w);
    ASSERT_NE(l, nullptr);
    // The delayed ticker reply keeps the client occupied, and the 0 from Call shows that the
    // request was taken. The list is already open by now, so the sale is what meets the busy
    // client.
    w.s.w.server().injectFault("/etc/Etc_Ticker.php", zrserver::Fault::delay(1));
    ASSERT_EQ(g_pAPICall->Call(nullptr, nullptr, g_strDomain + "/etc/Etc_Ticker.php", ""), 0);
    w.s.w.server().clearRecord();
    l->BtnSelectOK(nullptr, 32);
    // Confirm() is not used because it settles the requests before returning, and the ticker
    // request must still be open when the box is read.
    zrtest::tapNode(layerSellGeneralMsgBox::s_playerMsgBox->GetConfirmButton());
    EXPECT_EQ(zrtest::boxText(), ZRUI::DisplayText(3796));
    // Once the ticker is let through the client is free again, so a sale that had been queued
    // would go out now and be seen.
    w.s.w.server().releaseDelays();
    w.s.w.settleRequests();
    EXPECT_TRUE(w.s.w.server().requestsTo(kSell).empty());
    EXPECT_EQ(ZRGameData::GetInst()->m_pCardList->size(), 4u);
}

TEST(GeneralSale, TheDetailViewSellsAResultCardAndRefusesADeckCard) {
    struct Case {
        int rarity;
        bool warning;
    };
    // Rarity 2 and 3 lie on either side of the point where the box's warning line appears.
    for (const Case& c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.rarity);
        GeneralsWorld w;
        w.s.w.server().addJson(kSell, R"({"result":1})");
        ZRGameData* d = ZRGameData::GetInst();
        d->mem_silv = 10;
        ZRCardData* drawn = w.card({.mc_sq = 21, .rarity = c.rarity, .price = 250});
        // The view gets its card through the selection slots, with the count saying how many are
        // filled. These and the kind are set before create().
        d->m_nSelectCardCount = 1;
        d->m_pSelectCardDatas[0] = drawn;
        layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA);
        layerGeneralDetailView* view = layerGeneralDetailView::create();
        ASSERT_NE(view, nullptr);
        w.s.street->addChild(view, 60);
        ASSERT_NE(view->GetSellButton(), nullptr);
        view->BtnSell(nullptr, 1);
        layerImgMsgBox* box = layerImgMsgBox::s_playerMsgBox;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLine(2)->getString(), c.warning ? ZRUI::DisplayText(3582) : "");
        view->BtnYesTouchInsideUp(nullptr, 1);
        w.s.w.settleRequests();
        w.s.w.advance(0.1f);
        EXPECT_EQ(w.s.w.server().requestsTo(kSell).at(0).body, "fm_mc_sq=21");
        EXPECT_EQ(d->mem_silv, 260);
        // Looked up by number, since the sale takes the card out of the list that holds it and
        // drawn may no longer point to a live card.
        EXPECT_EQ(d->GetCardDataByMcSq(21), nullptr);
        EXPECT_EQ(d->m_nSelectCardCount, -1) << "the free scout's result ends";
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    }
    // A card in a deck's slots is refused before anything is sent.
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    ZRCardData* card = w.card({.mc_sq = 31});
    d->m_nCurDeck = 0;
    // Deck 1 is not the current deck, so a check of the current deck alone would let this sale
    // through.
    w.deck(1, {31});
    d->m_nSelectCardCount = 1;
    d->m_pSelectCardDatas[0] = card;
    layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT);
    layerGeneralDetailView* view = layerGeneralDetailView::create();
    ASSERT_NE(view, nullptr);
    w.s.street->addChild(view, 60);
    w.s.w.server().clearRecord();
    view->BtnSell(nullptr, 1);
    EXPECT_EQ(zrtest::boxText(), ZRUI::DisplayText(3826));
    w.s.w.advance(0.2f);
    EXPECT_TRUE(w.s.w.server().requestsTo(kSell).empty());
}

TEST(GeneralSale, SellingWhileWalkingMovesOnAndTheLastSaleClosesTheWalk) {
    GeneralsWorld w;
    w.s.w.server().addJson(kSell, R"({"result":1})");
    ZRGameData* d = ZRGameData::GetInst();
    d->mem_silv = 500;
    layerSelectGacha* gacha = layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE_STREET);
    ASSERT_NE(gacha, nullptr);
    w.s.street->addChild(gacha, 60);
    // The scout screen's offers and ticker come in first (the sale needs the shared client).
    w.s.w.settleRequests();
    d->m_nSelectCardCount = 2;
    d->m_pSelectCardDatas[0] = w.card({.mc_sq = 41, .price = 10});
    d->m_pSelectCardDatas[1] = w.card({.mc_sq = 42, .price = 20});
    // The second card is also put among the chosen ones, so the empty selection at the end shows
    // that its sale removes it there as well.
    d->AddMultiSelectCardData(d->m_pSelectCardDatas[1]);
    gacha->GachaResultGeneralDetailViewLoad();
    auto* view = dynamic_cast<layerGeneralDetailView*>(gacha->GetDetailView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsWalkable());
    EXPECT_EQ(view->GetCounterLabel()->getString(), "1/2");
    view->BtnYesTouchInsideUp(nullptr, 1);
    w.s.w.settleRequests();
    EXPECT_EQ(view->GetCard(), d->m_pSelectCardDatas[1]) << "on to the next card";
    // The counter gives a position in the whole result, so it moves from 1/2 to 2/2 even though
    // one of the two cards is already gone.
    EXPECT_EQ(view->GetCounterLabel()->getString(), "2/2");
    EXPECT_EQ(d->m_pSelectCardDatas[0], nullptr) << "no slot points at the sold card";
    view->BtnYesTouchInsideUp(nullptr, 1);
    w.s.w.settleRequests();
    // From here the checks go through gacha and the game data, because the closed view may already
    // be freed.
    EXPECT_EQ(gacha->GetDetailView(), nullptr) << "the last sale closes the walk";
    EXPECT_TRUE(d->m_vecMultiSelect.empty());
    EXPECT_EQ(d->m_nSelectCardCount, -1);
    EXPECT_EQ(d->m_pSelectCardDatas[1], nullptr) << "the result list forgets the sold card";
    EXPECT_EQ(d->mem_silv, 500 + 10 + 20);
}

TEST(GeneralSale, AFailedSaleInTheDetailViewKeepsTheCardAndTheViewUsable) {
    struct Case {
        const char* name;
        zrserver::Fault fault;
        const char* reply;
    };
    const Case cases[] = {
        {"server error", zrserver::Fault::httpStatus(500), R"({"result":1})"},
        {"refused", zrserver::Fault::delay(0), R"({"result":-3554})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        w.s.w.server().addJson(kSell, c.reply);
        w.s.w.server().injectFault(kSell, c.fault);
        ZRGameData* d = ZRGameData::GetInst();
        d->mem_silv = 10;
        ZRCardData* drawn = w.card({.mc_sq = 21, .price = 250});
        d->m_nSelectCardCount = 1;
        d->m_pSelectCardDatas[0] = drawn;
        layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA);
        layerGeneralDetailView* view = layerGeneralDetailView::create();
        ASSERT_NE(view, nullptr);
        w.s.street->addChild(view, 60);
        view->BtnYesTouchInsideUp(nullptr, 1);
        w.s.w.settleRequests();
        w.s.w.advance(0.1f);
        // Any text will do here, because the two cases fail for different reasons; the list's
        // failure test compares the exact texts.
        EXPECT_FALSE(zrtest::boxText().empty()) << "its box";
        EXPECT_EQ(d->mem_silv, 10);
        EXPECT_EQ(d->GetCardDataByMcSq(21), drawn);
        EXPECT_EQ(view->GetCard(), drawn);
        EXPECT_EQ(view->getParent(), w.s.street);
        // The guard holds a reference while Back takes the view off the street. Without it the
        // view could be freed before its parent is read.
        gx::RefGuard keep(view);
        view->BtnBackTouchInsideUp(nullptr, 1);
        EXPECT_EQ(view->getParent(), nullptr) << "the view still closes";
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    }
}
