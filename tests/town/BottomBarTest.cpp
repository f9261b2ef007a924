// The bottom bar: the badge, the highlight under every lock value, the
// slide, and the news ticker on the virtual clock against the stand-in
// server: 1 s still, 8 s across, the messages in turn, a new fetch after 50
// scrolls, silence on failure, its own request client, and a reply that
// finds its bar gone.

#include "HubWorld.h"

#include "town/objInfoUser.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"
#include "zrserver/Fault.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using zrtest::HubWorld;

// The path under which the server answers and counts the ticker's fetches; several waits below
// rely on that count.
const char* const kTicker = "/etc/Etc_Ticker.php";
constexpr float kFrame = zrtest::World::kFrame;

struct BadgeCase {
    int notices, gifts, requests, messages;
    const char* shown; // null: hidden
};
// The label is the sum of the last three counters: 2 gifts and 1 message give "3". Four notices
// alone leave the badge hidden.
const BadgeCase kBadges[] = {
    {0, 0, 0, 0, nullptr}, {0, 2, 0, 1, "3"},     {0, 0, 5, 0, "5"},
    {0, 1, 1, 1, "3"},     {4, 0, 0, 0, nullptr}, // notices are not counted
};

TEST(BottomBar, TheBadgeCountsGiftsRequestsAndMessages) {
    for (const BadgeCase& c : kBadges) {
        SCOPED_TRACE(std::to_string(c.gifts) + "+" + std::to_string(c.requests) + "+" +
                     std::to_string(c.messages));
        HubWorld w;
        // Filled before the hub opens, so the first drawing of the bar already has to show these
        // counters.
        int* badge = w.data()->m_nBadge;
        badge[0] = c.notices;
        badge[1] = c.gifts;
        badge[2] = c.requests;
        badge[3] = c.messages;
        w.openQuietHub();
        objMainButton5* bar = g_pObjMainButton5;
        EXPECT_EQ(bar->GetBadge()->isVisible(), c.shown != nullptr);
        EXPECT_EQ(bar->GetBadgeLabel()->isVisible(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(bar->GetBadgeLabel()->getString(), c.shown);
        }

        // A counter read since changes with the next refresh.
        badge[1] = 0;
        badge[2] = 0;
        // The notices keep the value of the case. In the last row 4 of them are still set, yet the
        // label must read "7" and not "11".
        badge[3] = 7;
        bar->UpdateTTFNoticeETC();
        EXPECT_TRUE(bar->GetBadge()->isVisible());
        EXPECT_EQ(bar->GetBadgeLabel()->getString(), "7");
        badge[3] = 0;
        bar->UpdateTTFNoticeETC();
        EXPECT_FALSE(bar->GetBadge()->isVisible());
        EXPECT_FALSE(bar->GetBadgeLabel()->isVisible());
    }
}

TEST(BottomBar, AFreshBarHighlightsTown) {
    HubWorld w;
    // Opened without a layer, so the highlight checked here is the bar's own starting state.
    w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    objMainButton5* bar = g_pObjMainButton5;
    EXPECT_EQ(bar->GetSelectedBtn(), EOBJ_BUTTON5_TOWN);
    for (int i = 0; i < objMainButton5::kButtonCount; ++i) {
        gx::ControlButton* b = bar->GetBtn(static_cast<EOBJ_BUTTON5_NAME>(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isSelected(), i == 0);
        EXPECT_EQ(b->getTag(), i);
        EXPECT_FALSE(b->getZoomOnTouchDown());
    }
    EXPECT_EQ(bar->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}

// SelectBtn under every lock value: only a button that may act takes the
// highlight; the one highlighted stays otherwise.
TEST(BottomBar, OnlyAnAllowedButtonTakesTheHighlight) {
    HubWorld w;
    w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    objMainButton5* bar = g_pObjMainButton5;
    for (int lock : {-1, 0, 1, 2, 3, 4, 5, 7}) {
        for (int n = 0; n < objMainButton5::kButtonCount; ++n) {
            SCOPED_TRACE("lock " + std::to_string(lock) + " select " + std::to_string(n));
            // Starts the highlight three places further on, wrapping round; with five buttons, n =
            // 4 starts at 2. Start and target differ, so a refused selection can be told from an
            // accepted one.
            const int start = (n + 3) % objMainButton5::kButtonCount;
            // The lock of the previous round is lifted first, because it would otherwise refuse
            // the starting button.
            bar->SetEnableBtn(EOBJ_BUTTON5_ALL);
            bar->SelectBtn(static_cast<EOBJ_BUTTON5_NAME>(start));
            bar->SetEnableBtn(static_cast<EOBJ_BUTTON5_NAME>(lock));
            bar->SelectBtn(static_cast<EOBJ_BUTTON5_NAME>(n));
            // Lock -1 lets every button act and any other lock only the button of that number.
            // With lock 2, selecting 2 moves the highlight and selecting 3 leaves it at the start.
            const bool allowed = lock == -1 || lock == n;
            const int expected = allowed ? n : start;
            EXPECT_EQ(bar->GetSelectedBtn(), expected);
            for (int i = 0; i < objMainButton5::kButtonCount; ++i)
                EXPECT_EQ(bar->GetBtn(static_cast<EOBJ_BUTTON5_NAME>(i))->isSelected(), i == expected);
        }
    }
}

TEST(BottomBar, TheBarSlides160PointsDownAndBack) {
    HubWorld w;
    w.openQuietHub();
    objMainButton5* bar = g_pObjMainButton5;
    const gx::Point home = bar->GetHomePosition();
    bar->EnableAction(false);
    w.advance(objMainButton5::kSlideTime / 2);
    // The slide is eased, fast at first and slow at the end: at half time it has covered 160 times
    // the cube root of 0.5, about 127 points, and not 80.
    EXPECT_NEAR(bar->GetFrame()->getPositionY(), home.y - 160 * std::pow(0.5f, 1.0f / 3), 0.5);
    w.advance(objMainButton5::kSlideTime / 2);
    EXPECT_NEAR(bar->GetFrame()->getPositionY(), home.y - 160, 0.01);
    for (int i = 0; i < objMainButton5::kButtonCount; ++i)
        EXPECT_FALSE(bar->GetBtn(static_cast<EOBJ_BUTTON5_NAME>(i))->isEnabled());

    // Asks a bar that is already down to go down again, and then up at once. It must still end at
    // its home position, so neither the repeated call nor the quick reversal may shift it.
    bar->EnableAction(false);
    bar->EnableAction(true);
    w.advance(2 * objMainButton5::kSlideTime);
    EXPECT_NEAR(bar->GetFrame()->getPositionY(), home.y, 0.01);
    for (int i = 0; i < objMainButton5::kButtonCount; ++i)
        EXPECT_TRUE(bar->GetBtn(static_cast<EOBJ_BUTTON5_NAME>(i))->isEnabled());
}

// Steps until the label's current scroll ends (it is back at the right edge
// showing another text, or the fetch went out), at most `seconds`.
std::string NextScroll(HubWorld& w, gx::Label* label, float seconds = 10) {
    // Text and fetch count are noted before stepping, and a change in either ends the wait. Two
    // equal messages in a row would go unnoticed and run into the time limit; the default of 10 s
    // leaves room for one scroll of 9 s.
    const std::string before = label->getString();
    const size_t fetches = w.server().requestsTo(kTicker).size();
    w.advanceUntil(
        [&] { return label->getString() != before || w.server().requestsTo(kTicker).size() != fetches; },
        seconds);
    return label->getString();
}

TEST(BottomBar, TheTickerHoldsOneSecondThenCrossesInEightAndShowsTheMessagesInTurn) {
    HubWorld w;
    w.openQuietHub();
    objMainButton5* bar = g_pObjMainButton5;
    gx::Label* label = bar->GetTickerLabel();
    ASSERT_TRUE(w.tickerAnswered());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return bar->IsTickerRunning(); }));
    EXPECT_EQ(w.data()->m_vecTickerMsg, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(label->getString(), "first");
    EXPECT_EQ(bar->GetTickerAPI() != g_pAPICall, true);

    // The first message is on show already, so the list begins with the second; five scrolls go
    // past the end of the three messages and check the return to the first.
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(NextScroll(w, label));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "third", "first", "second", "third"}));

    // A scroll has just started: still for a second at the right edge, then
    // across at an even speed in 8 s, ending past the left edge.
    const float startX = objMainButton5::kTickerStartX;
    // The end lies as far beyond the left side as the start is to the right, plus the width of the
    // text: a start of 320 and a width of 100 would give -420.
    const float endX = -(label->getContentSize().width + startX);
    EXPECT_FLOAT_EQ(label->getPositionX(), startX);
    // Stops two frames short of the full second, where the label must not have moved yet.
    w.advance(1.0f - 2 * kFrame);
    EXPECT_FLOAT_EQ(label->getPositionX(), startX);
    // The two missing frames plus half of the 8 s crossing bring the label to the middle. The
    // tolerance is a hundredth of the path, which equals 0.08 s of movement.
    w.advance(2 * kFrame + 4.0f);
    EXPECT_NEAR(label->getPositionX(), (startX + endX) / 2, (startX - endX) / 100);
    EXPECT_FLOAT_EQ(label->getPositionY(), objMainButton5::kTickerY);
    // Now 9 s less two frames have passed since the scroll began, so the old text is still there,
    // almost at its end.
    w.advance(4.0f - 2 * kFrame);
    EXPECT_NEAR(label->getPositionX(), endX, (startX - endX) / 100);
    EXPECT_EQ(label->getString(), "third");
    // Four frames carry the clock two frames past the 9 s, so the next message must be back at the
    // right edge, in its still second.
    w.advance(4 * kFrame);
    EXPECT_EQ(label->getString(), "first");
    EXPECT_FLOAT_EQ(label->getPositionX(), startX);
}

TEST(BottomBar, AfterFiftyScrollsTheTickerFetchesAgainAndAFailedFetchKeepsTheMessages) {
    HubWorld w;
    w.openQuietHub();
    objMainButton5* bar = g_pObjMainButton5;
    gx::Label* label = bar->GetTickerLabel();
    ASSERT_TRUE(w.tickerAnswered());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return bar->IsTickerRunning(); }));
    // Set once the first fetch has been answered, so the messages are loaded and only the later
    // fetch meets the error.
    w.server().injectFault(kTicker, zrserver::Fault::httpStatus(500));

    // 49 scrolls change the text and fetch nothing; the 50th fetches.
    for (int i = 1; i < objMainButton5::kScrollLimit; ++i) {
        NextScroll(w, label);
        ASSERT_EQ(w.server().requestsTo(kTicker).size(), 1u) << "scroll " << i;
    }
    // The counter stands at 49 here: it goes up with the scrolls and not with the fetches, of
    // which there has been one.
    EXPECT_EQ(objMainButton5::s_nSendCnt, objMainButton5::kScrollLimit - 1);
    NextScroll(w, label);
    // The fetch runs on a worker thread, so its request may reach the server later than the step
    // that started it.
    ASSERT_TRUE(w.advanceUntilReplies([&] { return w.server().requestsTo(kTicker).size() == 2; }));
    ASSERT_TRUE(w.advanceUntilReplies([&] { return bar->IsTickerRunning(); }));

    // The failure is silent and the old messages go on, counted afresh.
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(objMainButton5::s_nSendCnt, 0);
    EXPECT_EQ(w.data()->m_vecTickerMsg.size(), 3u);
    const std::string shown = label->getString();
    // One more scroll must bring another message without another fetch, which shows that the count
    // began again at 0.
    EXPECT_NE(NextScroll(w, label), shown);
    EXPECT_EQ(w.server().requestsTo(kTicker).size(), 2u);
}

struct FailCase {
    const char* what;
    zrserver::Fault fault;
    const char* reply; // used without a fault
};

TEST(BottomBar, AFailedFirstFetchLeavesTheFirstTextStandingWithoutABox) {
    // The reply with result 0 carries two messages all the same, and they must not be taken over.
    // The empty list is a successful answer that leaves nothing to scroll.
    const FailCase cases[] = {
        {"HTTP 500", zrserver::Fault::httpStatus(500), nullptr},
        {"dropped", zrserver::Fault::drop(), nullptr},
        {"not JSON", zrserver::Fault::notJson(), nullptr},
        {"result 0",
         {},
         R"({"result":0,"ticker_count":"2","ticker_data":[{"tick_msg":"x"},{"tick_msg":"y"}]})"},
        {"empty list", {}, R"({"result":1,"ticker_count":"0","ticker_data":[]})"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        HubWorld w;
        if (c.reply)
            w.server().addJson(kTicker, c.reply);
        else
            w.server().injectFault(kTicker, c.fault);
        // The fetch goes out with the opening of the hub, so the reply or fault has to be in place
        // before this call.
        w.openQuietHub();
        objMainButton5* bar = g_pObjMainButton5;
        ASSERT_TRUE(w.tickerAnswered());
        w.settle();
        // Longer than the 9 s of a whole scroll, so a ticker that had started would show another
        // position or text by now.
        w.advance(12.0f);
        EXPECT_FALSE(layerMsgBox::IsActive());
        EXPECT_FALSE(bar->IsTickerRunning());
        EXPECT_EQ(bar->GetTickerLabel()->getString(), ZRUI::DisplayText(0));
        EXPECT_FLOAT_EQ(bar->GetTickerLabel()->getPositionX(), objMainButton5::kTickerStartX);
        EXPECT_TRUE(w.data()->m_vecTickerMsg.empty());
        EXPECT_EQ(w.server().requestsTo(kTicker).size(), 1u) << "no retry";
    }
}

TEST(BottomBar, MessagesKeptFromAnEarlierHubScrollAfterTheFirstTextWhenTheFetchFails) {
    HubWorld w;
    // Put in place before the bar exists, as if an earlier hub had left them. The bar's first text
    // takes the turn of "kept 0", so the scrolls go on with "kept 1" and reach "kept 0" last.
    w.data()->m_vecTickerMsg = {"kept 0", "kept 1", "kept 2"};
    w.server().injectFault(kTicker, zrserver::Fault::httpStatus(500));
    w.openQuietHub();
    gx::Label* label = g_pObjMainButton5->GetTickerLabel();
    ASSERT_TRUE(w.tickerAnswered());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return g_pObjMainButton5->IsTickerRunning(); }));
    EXPECT_EQ(label->getString(), ZRUI::DisplayText(0));
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i)
        order.push_back(NextScroll(w, label));
    EXPECT_EQ(order, (std::vector<std::string>{"kept 1", "kept 2", "kept 0"}));
}

// A fetch that cannot start (no worker thread) is tried again every second
// until one goes out.
TEST(BottomBar, AFetchThatCannotStartIsTriedAgainEverySecond) {
    HubWorld w;
    // The hook is static and outlives this world, so it must be put back. Only EXPECT checks stand
    // between the swap and the restoring line, and a failed one does not leave the function early.
    auto saved = ZRNetwork::s_pfnStartThread;
    ZRNetwork::s_pfnStartThread = [](std::thread&, std::function<void()>) { return false; };
    w.openQuietHub();
    // Leaves time for several tries, none of which may reach the server or open a box.
    w.advance(3.5f);
    EXPECT_EQ(w.server().requestsTo(kTicker).size(), 0u);
    EXPECT_FALSE(layerMsgBox::IsActive());
    ZRNetwork::s_pfnStartThread = saved;
    w.advance(1.0f);
    ASSERT_TRUE(w.tickerAnswered());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return g_pObjMainButton5->IsTickerRunning(); }));
    // The failed tries are not saved up: once threads start again, a single request arrives.
    EXPECT_EQ(w.server().requestsTo(kTicker).size(), 1u);
    EXPECT_EQ(g_pObjMainButton5->GetTickerLabel()->getString(), "first");
}

// The ticker never holds the shared client: a player's request goes out
// while a fetch is still in flight.
TEST(BottomBar, TheTickerFetchLeavesTheSharedClientFree) {
    HubWorld w;
    w.server().injectFault(kTicker, zrserver::Fault::delay(30));
    w.openQuietHub();
    // Waits until the server has the request, so the busy checks below look at a fetch that is
    // really under way.
    ASSERT_TRUE(w.server().waitForRequests(1, 10));
    w.advance(0.5f);
    EXPECT_TRUE(g_pObjMainButton5->GetTickerAPI()->IsBusy());
    EXPECT_FALSE(g_pAPICall->IsBusy());

    // The callback target of the player's request. It counts its calls, so the wait below ends
    // only when the shared client has delivered the answer.
    struct Player : gx::Ref {
        int answered = 0;
        void finish(gx::Ref*) { ++answered; }
    };
    auto* player = new Player();
    w.server().addJson("/etc/Etc_Update.php", R"({"result":1})");
    EXPECT_EQ(g_pAPICall->Call(player, GX_CALLO(Player::finish), g_strDomain + "/etc/Etc_Update.php", ""), 0);
    EXPECT_TRUE(w.stepUntil([&] { return player->answered == 1; }));
    EXPECT_TRUE(g_pObjMainButton5->GetTickerAPI()->IsBusy()) << "the fetch is still out";
    EXPECT_FALSE(layerMsgBox::IsActive());
    player->release();
}

// The hub goes (a battle starts) while a fetch is in flight: the reply
// finds no bar to draw on and nothing of the bar is touched.
TEST(BottomBar, AReplyAfterTheHubIsGoneReachesNoBar) {
    HubWorld w;
    w.server().injectFault(kTicker, zrserver::Fault::delay(30));
    w.openQuietHub();
    ASSERT_TRUE(w.server().waitForRequests(1, 10));
    gx::Director::getInstance()->replaceScene(gx::Scene::create());
    // The scene change takes effect while frames run; after it the hub's globals must be null
    // again.
    w.advance(0.2f);
    EXPECT_EQ(g_pSelectOffice, nullptr);
    EXPECT_EQ(g_pObjMainButton5, nullptr);
    EXPECT_EQ(g_pObjInfoUser, nullptr);

    // The reply is let go only now, so it cannot arrive while the bar still exists.
    w.server().releaseDelays();
    w.settle();
    w.advance(0.5f);
    EXPECT_TRUE(w.data()->m_vecTickerMsg.empty()) << "the reply was not handed to a bar";
    // The counter is static and outlives the bar, so a late reply that still touched it would show
    // here.
    EXPECT_EQ(objMainButton5::s_nSendCnt, 0);
}

} // namespace
