// The free recruit against the veteran: the town select's state before and
// after a draw, the draw itself (request, card, timer, bars, float, detail
// view), replies the screen must refuse, the card-limit box, and a reply that
// comes after the screen has gone.

#include "../town/EtcScreenWorld.h"

#include "data/ZRCardData.h"
#include "shop/AniGacha.h"
#include "shop/layerFreeGacha.h"
#include "town/objTimeBarTown.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"

#include "gx/scene/Sprite.h"

#include "generals/layerGeneralDetailView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrserver::Fault;

constexpr const char* kPath = "/employ/ScoutFree.php";
constexpr int kDrawnCard = 50101;
// Seconds since the Unix epoch: 1767312000 is 2026-01-02 00:00:00 UTC, the same moment as the
// emp_end_dttm text in the draw test, so the two change together.
constexpr long kNextDraw = 1767312000;
// Seconds from the film's first frame until it has faded out. It is built from AniGacha's own
// constants, so the waits below follow when the film's length is changed.
constexpr float kFilmEnd = AniGacha::kFrameCount * AniGacha::kFrameDelay + AniGacha::kFadeOut;

// The veteran's town with the quiet hub open. A constructor cannot use the ASSERT macros, because
// they return from the function, so a failed login or an absent street ends up in `ready`. Each
// test asserts `ready` before it touches `street`.
class ScoutWorld : public zrtest::EtcScreenWorld {
public:
    layerCountryStreet* street = nullptr;
    bool ready = false;

    ScoutWorld() {
        ready = loginVeteran();
        gsSelectOffice* hub = openQuietHub();
        street = hub ? hub->GetCountryStreet() : nullptr;
        ready = ready && street;
    }
    // Opens the free scout page, which asks for its draw at once: emp_end_time, the card limit and
    // the server's prepared reply must be set before this call. The result is null when the street
    // holds a page of another type.
    layerFreeGacha* open() {
        street->NewLayer(ELAYER_NAME_STREET_FREE_GACHA);
        return dynamic_cast<layerFreeGacha*>(street->GetPage());
    }
    // Counts matches instead of stopping at the first, so that a card added twice by one reply
    // shows up as 2.
    int owned(int mcSq) const {
        int n = 0;
        for (ZRCardData* c : *ZRGameData::GetInst()->m_pCardList)
            n += c->mc_sq == mcSq;
        return n;
    }
    // Opens the town select on its employ view and lets 0.6 s pass before anything is read from
    // it. The caller sets emp_end_time first.
    layerTownSelect* townSelect() {
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        layerTownSelect* page = street->GetTownSelect();
        if (page) {
            page->setListViewPage(ETOWN_VIEW_EMPLOY);
            advance(0.6f);
        }
        return page;
    }
};

// Looks through the street's direct children only and gives null when no detail view is there. The
// back button is reached through this pointer too.
layerGeneralDetailView* DetailView(gx::Node* street) {
    for (gx::Node* child : street->getChildren())
        if (auto* view = dynamic_cast<layerGeneralDetailView*>(child))
            return view;
    return nullptr;
}

bool DetailViewOn(gx::Node* street) {
    return DetailView(street) != nullptr;
}

TEST(FreeScout, TheTownSelectShowsTheDrawDueOrItsCountdown) {
    struct Case {
        long fromNow; // emp_end_time relative to the server time
        bool due;
    };
    // The edge lies at zero: a draw whose time is exactly now is due, one second later it is not.
    // 90061 s is 1 day, 1 hour, 1 minute and 1 second, so that each unit of the countdown has a
    // value.
    const Case cases[] = {{-60, true}, {0, true}, {1, false}, {3600, false}, {90061, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from now " + std::to_string(c.fromNow));
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        ZRGameData* d = w.data();
        // Set from the game's own server clock and not the machine's, so that a case means the
        // same whenever the test runs.
        d->emp_end_time = d->m_GlobalTimer.NowTime() + c.fromNow;
        layerTownSelect* page = w.townSelect();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->IsFreeGachaAvailable(), c.due);
        EXPECT_EQ(g_pObjTimeBarTown->GetAlertMark(ETOWN_TOP_EMPLOY, true)->isVisible(), c.due);
        if (c.due) {
            ASSERT_NE(page->GetFreeGachaBadge(), nullptr);
            EXPECT_TRUE(page->GetFreeGachaBadge()->isVisible());
        } else {
            ASSERT_NE(page->GetFreeGachaTimerLabel(), nullptr);
            EXPECT_TRUE(page->GetFreeGachaTimerLabel()->isVisible());
            // townSelect has already let 0.6 s pass, yet the label must still show the full
            // starting value, such as 1 s for the third case. A wait of a second or more there
            // could move the label on.
            EXPECT_EQ(page->GetFreeGachaTimerLabel()->getString(), Defaults::GetTimeString2(c.fromNow));
        }
    }
}

TEST(FreeScout, ADrawAddsTheNewCardRestartsTheTimerAndOpensTheDetailView) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    ZRGameData* d = w.data();
    d->emp_end_time = 0;
    const size_t cards = d->m_pCardList->size();
    // Drops the requests recorded during login and the opening of the hub, so that the count below
    // belongs to this draw alone.
    w.server().clearRecord();

    layerFreeGacha* screen = w.open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE) << "bars held while drawing";
    EXPECT_TRUE(d->m_bWaiting);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !d->m_bWaiting; }));

    const auto sent = w.server().requestsTo(kPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(d->m_pCardList->size(), cards + 1);
    EXPECT_EQ(w.owned(kDrawnCard), 1);
    ZRCardData* card = d->GetCardDataByMcSq(kDrawnCard);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->is_new);
    EXPECT_EQ(card->card_img, "card_1003");
    EXPECT_EQ(d->m_nSelectCardCount, 1);
    // The result slot must hold the very object that is in the card list, compared by address.
    // Code that shows the result and code that reads the list then see the same card.
    EXPECT_EQ(d->m_pSelectCardDatas[0], card);
    EXPECT_EQ(d->emp_end_time, kNextDraw);
    EXPECT_EQ(d->emp_end_dttm, "2026-01-02 00:00:00");

    ASSERT_NE(screen->GetCardSprite(), nullptr);
    ASSERT_NE(screen->GetFilm(), nullptr);
    ASSERT_NE(screen->GetFilm()->GetFilmSprite(), nullptr);
    EXPECT_TRUE(screen->GetFilm()->GetFilmSprite()->isVisible()) << "the opening film first";
    EXPECT_EQ(screen->GetFilm()->GetFilmSprite()->getParent(), screen->GetCenterNode());
    EXPECT_FALSE(screen->GetCardSprite()->isVisible());
    EXPECT_EQ(zrtest::effectPlays(AniGacha::kOpeningSound), 1u);
    // The reply was handed over 0.2 s ago; the film ends 5.53 s after it began.
    w.advance(kFilmEnd - 0.2f + 0.1f);
    // 0.2 s had gone before the advance of 5.53 - 0.2 + 0.1 = 5.43 s, so the clock stands 0.1 s
    // past the film's end.
    EXPECT_FALSE(screen->GetFilm()->GetFilmSprite()->isVisible());
    EXPECT_TRUE(screen->GetCardSprite()->isVisible());
    EXPECT_FALSE(DetailViewOn(w.street)) << "the card floats first";
    w.advance(4.0f);
    EXPECT_FALSE(DetailViewOn(w.street));
    // The two waits close in on the float's end: no detail view at 4.1 s after the film, but one
    // at 5.1 s.
    w.advance(1.0f);
    EXPECT_TRUE(DetailViewOn(w.street));
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);

    // The view's back empties the result and takes the street back.
    zrtest::tapNode(DetailView(w.street)->GetBackButton());
    w.advance(0.3f);
    EXPECT_FALSE(DetailViewOn(w.street));
    // An emptied result has the count -1, not 0. The failure cases below expect the same value
    // when no draw came through.
    EXPECT_EQ(d->m_nSelectCardCount, -1);
    EXPECT_EQ(d->m_pSelectCardDatas[0], nullptr);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    EXPECT_EQ(w.owned(kDrawnCard), 1) << "the card stays owned";

    layerTownSelect* page = w.townSelect();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsFreeGachaAvailable());
    // Either outcome is right here: a page that has built no badge, or one that has a hidden
    // badge.
    EXPECT_TRUE(page->GetFreeGachaBadge() == nullptr || !page->GetFreeGachaBadge()->isVisible());
    EXPECT_FALSE(g_pObjTimeBarTown->GetAlertMark(ETOWN_TOP_EMPLOY, true)->isVisible());
    ASSERT_NE(page->GetFreeGachaTimerLabel(), nullptr);
    EXPECT_EQ(page->GetFreeGachaTimerLabel()->getString(),
              Defaults::GetTimeString2(kNextDraw - d->m_GlobalTimer.NowTime()));
}

TEST(FreeScout, ARefusedOrFailedDrawShowsTheStandardBoxAndChangesNothing) {
    struct Case {
        const char* name;
        const char* reply; // null: the fault below
        // Read only when `reply` is null. The cases with a reply still need some value here, and
        // their Fault::drop() is not injected.
        Fault fault;
        int title, text;
    };
    // The refusal has a box of its own, title 3554 with text 2; the other five cases share 3557
    // with 3665. The "no card" reply carries a usable time, and emp_end_time must stay 0 all the
    // same: nothing is stored from a reply that lacks its card.
    const Case cases[] = {
        {"refused", R"({"result":2})", Fault::drop(), 3554, 2},
        {"no card", R"({"result":1,"emp_end_time":1767312000})", Fault::drop(), 3557, 3665},
        {"card owned", R"({"result":1,"card_data":{"card_affil":"ZAWEI","mc_sq":"50001"}})", Fault::drop(),
         3557, 3665},
        {"dropped", nullptr, Fault::drop(), 3557, 3665},
        {"server error", nullptr, Fault::httpStatus(500), 3557, 3665},
        {"not JSON", nullptr, Fault::notJson(), 3557, 3665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        if (c.reply)
            w.server().addJson(kPath, c.reply, true);
        else
            w.server().injectFault(kPath, c.fault);
        ZRGameData* d = w.data();
        d->emp_end_time = 0;
        const size_t cards = d->m_pCardList->size();
        layerFreeGacha* screen = w.open();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !d->m_bWaiting; }));
        // Longer than the 5.53 s film, so the checks below describe the state the screen settles
        // in and not one in the middle of the film.
        w.advance(6.0f);
        ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
        EXPECT_EQ(w.boxTitle(), ZRUI::DisplayText(c.title));
        EXPECT_EQ(w.boxText(), ZRUI::DisplayText(c.text));
        EXPECT_EQ(d->m_pCardList->size(), cards);
        EXPECT_EQ(d->emp_end_time, 0);
        EXPECT_EQ(d->m_nSelectCardCount, -1);
        EXPECT_EQ(screen->GetCardSprite(), nullptr);
        EXPECT_FALSE(DetailViewOn(w.street));
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL) << "bars given back";
    }
}

// At level 20 the box has one button and closing it leaves the free scout page up. At level 12 a
// second button is visible and leads to the commander upgrade.
TEST(FreeScout, AFullBarracksShowsTheLimitBoxAndSendsNothing) {
    struct Case {
        int commanderLevel;
        bool twoButtons;
    };
    for (const Case& c : {Case{20, false}, Case{12, true}}) {
        SCOPED_TRACE("commander " + std::to_string(c.commanderLevel));
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        ZRGameData* d = w.data();
        d->comm_lvl = c.commanderLevel;
        // The limit equals the number of cards held, the smallest case in which one more does not
        // fit. OneSlotLeftStillDraws checks the other side with a limit one higher.
        d->card_limit_cnt = static_cast<int>(d->m_pCardList->size());
        w.server().clearRecord();
        ASSERT_NE(w.open(), nullptr);
        w.advance(0.5f);
        EXPECT_TRUE(w.server().requestsTo(kPath).empty());
        layerMsgBox* box = layerMsgBox::s_playerMsgBox;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(w.boxText(), ZRUI::DisplayText(3607));
        EXPECT_EQ(box->GetButton2()->isVisible(), c.twoButtons);
        if (c.twoButtons) {
            zrtest::tapNode(box->GetButton2());
            w.advance(0.5f);
            EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_UPGRADE_COMMANDER);
        } else {
            w.closeBox();
            EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_FREE_GACHA);
        }
        w.settleRequests();
    }
}

TEST(FreeScout, OneSlotLeftStillDraws) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    ZRGameData* d = w.data();
    d->card_limit_cnt = static_cast<int>(d->m_pCardList->size()) + 1;
    ASSERT_NE(w.open(), nullptr);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !d->m_bWaiting; }));
    EXPECT_EQ(w.owned(kDrawnCard), 1);
}

TEST(FreeScout, AReplyAfterTheScreenWentKeepsTheCardAndTouchesNoScreen) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    ZRGameData* d = w.data();
    // The reply is held back 0.3 s, and the page is replaced before the clock moves at all. After
    // the 0.1 s advance below it is still outstanding, so it has to arrive with its screen gone.
    w.server().injectFault(kPath, Fault::delay(0.3));
    ASSERT_NE(w.open(), nullptr);
    w.street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    w.advance(0.1f);
    // m_bWaiting alone might be cleared while the request still runs, so the wait also asks
    // whether the API call is busy. It gives up after 3 s.
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !d->m_bWaiting && !g_pAPICall->IsBusy(); }, 3.0f));
    w.advance(6.0f);
    EXPECT_EQ(w.owned(kDrawnCard), 1);
    EXPECT_EQ(d->emp_end_time, kNextDraw);
    EXPECT_FALSE(DetailViewOn(w.street));
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
}

} // namespace

namespace {

TEST(FreeScout, TheNextDrawTimeIsKeptUnlessTheReplyGivesAUsableOne) {
    struct Case {
        const char* name;
        const char* time; // the reply's "emp_end_time" member, "" for none
        // The time stored before is known only once the world has logged in, so the table holds 1
        // as a marker and the last check swaps in `before`.
        long expected;    // 1 stands for the time stored before
    };
    const Case cases[] = {
        {"given", R"("emp_end_time":1767300000,)", 1767300000},
        {"as text", R"("emp_end_time":"1767300000",)", 1767300000},
        {"missing", "", 1},
        {"negative", R"("emp_end_time":-5,)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoutWorld w;
        ASSERT_TRUE(w.ready);
        // The time fragment brings its own trailing comma, so an empty one leaves valid JSON:
        // {"result":1,"card_data":{...}}. The card is the same in each case and must be added even
        // when the time is unusable.
        const std::string reply =
            std::string(R"({"result":1,)") + c.time +
            R"("card_data":{"card_affil":"ZAWEI","card_img":"card_1003","mc_sq":"50101"}})";
        w.server().addJson(kPath, reply, true);
        ZRGameData* d = w.data();
        const long before = d->emp_end_time;
        ASSERT_NE(w.open(), nullptr);
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !d->m_bWaiting; }));
        EXPECT_EQ(w.owned(kDrawnCard), 1);
        EXPECT_EQ(d->emp_end_time, c.expected == 1 ? before : c.expected);
    }
}

} // namespace

namespace {

TEST(FreeScout, ABusyClientShowsTheRetryBoxAndDrawsOnce) {
    ScoutWorld w;
    ASSERT_TRUE(w.ready);
    ZRGameData* d = w.data();
    // Keeps the first draw in flight while the page is opened a second time; without the delay the
    // client might no longer be busy by then.
    w.server().injectFault(kPath, Fault::delay(0.3));
    w.server().clearRecord();
    ASSERT_NE(w.open(), nullptr);
    // Opened again while the first draw is in flight.
    layerFreeGacha* second = w.open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(w.boxText(), ZRUI::DisplayText(3796));
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !d->m_bWaiting && !g_pAPICall->IsBusy(); }, 3.0f));
    w.advance(6.0f);
    // One request and one card: the second opening was turned away with box text 3796, and it was
    // not queued to be sent later.
    EXPECT_EQ(w.server().requestsTo(kPath).size(), 1u);
    EXPECT_EQ(w.owned(kDrawnCard), 1);
    EXPECT_EQ(second->GetCardSprite(), nullptr) << "the reply was not the second screen's";
    EXPECT_FALSE(DetailViewOn(w.street));
}

} // namespace
