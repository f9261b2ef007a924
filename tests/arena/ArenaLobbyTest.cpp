// The arena lobby against the veteran scenario: the standing it asks for
// and shows, its countdowns on the server clock, the season states, the
// lower buttons' slide and where they lead, and what a busy client, a lost
// reply, a refusal and a reply after the lobby went do.

#include "ArenaLobbyWorld.h"

#include "arena/ArenaBattleData.h"
#include "arena/ArenaMissionReward.h"
#include "arena/PvPSilver_SelectOpponent.h"
#include "arena/layerArenaLobby.h"
#include "arena/layerArenaRanking.h"
#include "arena/layerArenaSelectOpponent.h"
#include "arena/layerVictoriesRanking.h"
#include "network/ZRRequestAPI.h"
#include "zrserver/Fault.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zrtest;

namespace {

constexpr const char* kMain = "/arena/ARENA_Main.php";

// A successful reply in which the season state and the two time gaps vary and the rest is fixed.
// The numbers inside arena_info travel as text, so the lobby has to parse them.
std::string MainReply(int status, long gap, long startGap) {
    return R"({"result":1,"arena_info":{"season":"15","gap_mktime":")" + std::to_string(gap) +
           R"(","start_gap_mktime":")" + std::to_string(startGap) + R"(","status_type":")" +
           std::to_string(status) +
           R"(","score_val":"10","score_ranking":"2","score_per":"1.5","win_val":"3","win_ranking":"4",)"
           R"("win_per":"2.25","battle_total":"5","battle_win":"3","battle_lose":"2","mission_level":"1",)"
           R"("mission_per":"120"}})";
}

// Something else on the shared client, as the hub's deck save is on the way in.
class OtherRequest : public gx::Ref {
public:
    // Lets a test tell that the request which kept the client busy got its own reply.
    void finish(gx::Ref*) { done = true; }
    bool done = false;
};

class ArenaLobby : public ArenaLobbyWorld {
protected:
    // Builds a new hub on each call, so a lobby pointer from an earlier call must not be used
    // afterwards. Gives null when no lobby is in the scene.
    layerArenaLobby* OpenLobby() {
        Open(ESELECT_OFFICE_LAYER_ARENA);
        return Find<layerArenaLobby>();
    }
    // Frames until the scroll has unrolled.
    bool Unrolled(layerArenaLobby* lobby) {
        return w.advanceUntilReplies([&] { return lobby->IsUnrolled(); });
    }
    // A lobby opening while the hub's deck save is out on the shared client,
    // its reply held until the test releases it.
    layerArenaLobby* OpenOverHeldClient() {
        // Registered before the call goes out, or the reply could arrive at once and the client
        // would be free by the time the lobby opens.
        w.server().injectFault("/home/Hero_SlotChange.php", zrserver::Fault::delay(30));
        const std::string url = g_strDomain + "/home/Hero_SlotChange.php";
        // A result other than 0 means the request did not start, and then there would be no busy
        // client to test.
        if (g_pAPICall->Call(&other, GX_CALLO(OtherRequest::finish), url, "fm_select_num=2") != 0)
            return nullptr;
        gsSelectOffice::s_bOpenTopNotice = true;
        // Opened directly and not through Open, which would have the hub's requests answered
        // before it returns.
        hub = w.openHub(ESELECT_OFFICE_LAYER_ARENA);
        return Find<layerArenaLobby>();
    }
    // Gives an empty text when the label does not exist, so the season cases can compare against
    // "" without a null check.
    std::string Countdown(layerArenaLobby* lobby) {
        return lobby->GetCountdownLabel() ? lobby->GetCountdownLabel()->getString() : "";
    }

    // Held by the test (the client retains it while its request is out).
    OtherRequest other;
};

} // namespace

// 90061 is 86400 + 3600 + 60 + 1, one of each unit, and 273600 is 3 x 86400 + 4 x 3600. A negative
// time, possible when the clock runs past the end, shows as zero.
TEST(ArenaLobbyTime, TheTimeTextsShowDaysHoursMinutesAndSeconds) {
    const struct {
        long seconds;
        const char* text;
    } cases[] = {{0, "0d 00:00:00"},
                 {90061, "1d 01:01:01"},
                 {273600, "3d 04:00:00"},
                 {59, "0d 00:00:59"},
                 {-5, "0d 00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(layerArenaLobby::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(ArenaLobby, TheStandingComesForThePlayersKeyAndFillsTheLobbyAndTheArenaRecords) {
    // Leaves the scheduler as a sped-up battle would, to see the lobby bring it back to normal.
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.3f);
    // Values the server does not send, so the later checks prove that the reply was written over
    // them.
    g_ArenaBattleData.m_nScore = g_ArenaBattleData.m_nWins = -1;
    layerArenaLobby* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f)
        << "the battle's quick clock ends in the lobby";
    const auto asked = w.server().requestsTo(kMain);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Body(asked[0]), "fm_playerkey=guest");
    ASSERT_TRUE(lobby->HasInfo());
    EXPECT_EQ(g_ArenaBattleData.m_nScore, 1875);
    EXPECT_EQ(g_ArenaBattleData.m_nWins, 73);
    ZRGameData* d = w.data();
    EXPECT_EQ(d->season, 14);
    EXPECT_EQ(d->win, 73);
    EXPECT_EQ(d->lose, 28);
    EXPECT_EQ(d->score, 1875);

    EXPECT_FALSE(lobby->IsUnrolled()) << "the scroll unrolls first";
    ASSERT_TRUE(Unrolled(lobby));
    EXPECT_EQ(Countdown(lobby), "3d 04:00:00");
    EXPECT_TRUE(lobby->IsCounting());
    // The bar is cut to the mission's percentage of its 282 points: 45% is 126.9.
    EXPECT_NEAR(lobby->GetMissionFill()->getTextureRect().size.width, 45 * 282 / 100.0f, 0.01f);
    std::vector<std::string> texts;
    for (gx::Label* label : findNodes<gx::Label>(lobby->GetInfoNode()))
        texts.push_back(label->getString());
    // Scores are shown with a thousands separator, and 101 is the total of 73 wins and 28 losses.
    for (const char* shown : {"1,875", "412", "(3.27%)", "73", "388", "(3.05%)", "7", "101", "28"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
}

TEST_F(ArenaLobby, TheTimeLeftCountsToItsEndOnTheServerClockWhateverTheFrames) {
    layerArenaLobby* lobby = OpenLobby();
    ASSERT_TRUE(Unrolled(lobby));
    ASSERT_EQ(Countdown(lobby), "3d 04:00:00");
    // Three seconds in frames of a quarter second: three seconds off, not fewer.
    for (int i = 0; i < 12; ++i) {
        // The hand clock does not follow the frames, so each round moves both. A countdown that
        // took off whole seconds per frame, or dropped the fractions, would miss the three
        // seconds.
        MoveClock(0.25);
        w.step(0.25f);
    }
    EXPECT_EQ(Countdown(lobby), "3d 03:59:57");
    // A clock that jumped (the game was in the background) is counted in full at the next tick.
    MoveClock(273596);
    // Of 273600 seconds 3 and then 273596 have passed, which leaves 1. A countdown that took one
    // second off per tick would still show three days.
    w.step(1.0f);
    EXPECT_EQ(Countdown(lobby), "0d 00:00:01");
    // Goes four seconds past the end, so the text must stop at zero and not turn negative.
    MoveClock(5);
    w.step(1.0f);
    EXPECT_EQ(Countdown(lobby), "0d 00:00:00");
    EXPECT_FALSE(lobby->IsCounting()) << "the countdown stops at 0";
}

// Opens the lobby once per season state with the same two gaps. The plate must count down to the
// start of the next season, 18000 s or 5 hours, and not the 3600 s of the other gap.
TEST_F(ArenaLobby, EachSeasonStateHasItsMiddleButtonOrPlate) {
    const struct {
        int status;
        bool button;      // a middle button or plate at all
        bool opensList;   // the opponent list
        const char* wait; // the countdown on the plate, "" for none
    } cases[] = {
        {1, true, true, ""}, {2, true, false, "0d 05:00:00"}, {3, true, false, ""}, {7, false, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        w.server().addJson(kMain, MainReply(c.status, 3600, 18000), true);
        layerArenaLobby* lobby = OpenLobby();
        ASSERT_TRUE(Unrolled(lobby));
        // Gives the lower buttons time to finish their rise before one is tapped.
        w.advance(0.5f);
        EXPECT_NE(lobby->GetButton(layerArenaLobby::BTN_SCORE_RANKING), nullptr);
        EXPECT_NE(lobby->GetButton(layerArenaLobby::BTN_VICTORIES_RANKING), nullptr);
        gx::ControlButton* middle = lobby->GetButton(layerArenaLobby::BTN_OPPONENTS);
        // Stops here on a mismatch, since the checks below use the button.
        ASSERT_EQ(middle != nullptr, c.button);
        if (!middle)
            continue;
        std::vector<std::string> texts;
        for (gx::Label* label : findNodes<gx::Label>(middle))
            texts.push_back(label->getString());
        const bool plate = !c.opensList;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), " Season break ") != texts.end(), plate);
        if (*c.wait) {
            EXPECT_EQ(Countdown(lobby), c.wait);
            EXPECT_TRUE(lobby->IsCounting());
        } else if (c.status != 1) {
            // States 3 and 7 have no time to show. State 7 has already left the loop body, so this
            // covers state 3.
            EXPECT_FALSE(lobby->IsCounting()) << "a closed season has nothing to count";
        }
        tapNode(middle);
        w.step();
        // The tap on a plate is made all the same, to show that it neither opens the list nor
        // closes the lobby.
        EXPECT_EQ(Find<layerArenaSelectOpponent>() != nullptr, c.opensList);
        EXPECT_EQ(Find<layerArenaLobby>() == nullptr, c.opensList) << "a plate leads nowhere";
    }
}

// A button covers 225 points in steps of 45, 40, and so on down to 5, which is 5 x (9 + ... + 1).
// Each one starts five frames after its neighbour on the left.
TEST_F(ArenaLobby, TheLowerButtonsRiseToTheirPlacesInNineFramesOneAfterTheOther) {
    const float base[3] = {-270, -225, -270};
    layerArenaLobby* lobby = OpenLobby();
    ASSERT_TRUE(lobby->HasInfo());
    // Looks the button up on every call, so it must not be used before the buttons exist; the loop
    // below waits for that.
    auto y = [&](int i) { return lobby->GetButton(i)->getPositionY(); };
    // The frame the scroll opened in makes them 225 points below their places.
    while (!lobby->GetButton(0))
        w.step();
    EXPECT_FLOAT_EQ(y(0), -270 - 225);
    EXPECT_FLOAT_EQ(y(1), -225 - 225);
    w.step();
    EXPECT_FLOAT_EQ(y(0), -270 - 180) << "5 x (0 + ... + 8)";
    EXPECT_FLOAT_EQ(y(1), -225 - 225) << "the middle one waits five frames";
    // Nine frames in all: the first button has arrived, the middle one has moved 45 + 40 + 35 + 30
    // = 150 and has 75 left, and the last one is still waiting out its ten.
    for (int i = 0; i < 8; ++i)
        w.step();
    EXPECT_FLOAT_EQ(y(0), -270);
    EXPECT_FLOAT_EQ(y(1), -225 - 75) << "four frames into its rise";
    EXPECT_FLOAT_EQ(y(2), -270 - 225);
    // Ten more make nineteen, exactly the last button's ten frames of waiting and nine of rising.
    for (int i = 0; i < 10; ++i)
        w.step();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(y(i), base[i]) << i;
}

TEST_F(ArenaLobby, TheButtonsLeadToTheRankingsTheOpponentsTheMissionsAndTheFlagsList) {
    const struct {
        int button;
        ESELECT_OFFICE_LAYER_NAME layer;
    } cases[] = {{layerArenaLobby::BTN_SCORE_RANKING, ESELECT_OFFICE_LAYER_ARENA_RANKING},
                 {layerArenaLobby::BTN_OPPONENTS, ESELECT_OFFICE_LAYER_ARENA_SELECT_OPPONENT},
                 {layerArenaLobby::BTN_VICTORIES_RANKING, ESELECT_OFFICE_LAYER_VICTORIES_RANKING}};
    for (const auto& c : cases) {
        // Opened again for every button, because a switch of the main layer takes the lobby with
        // it.
        layerArenaLobby* lobby = OpenLobby();
        ASSERT_TRUE(Unrolled(lobby));
        w.advance(0.5f);
        tapNode(lobby->GetButton(c.button));
        EXPECT_EQ(hub->GetLayerName(), c.layer) << c.button;
        EXPECT_EQ(hub->GetArenaLobby(), nullptr);
    }
    // The loop's last case left the hub on this layer, so its getter can be checked without
    // another tap.
    EXPECT_NE(hub->GetVictoriesRanking(), nullptr);

    layerArenaLobby* lobby = OpenLobby();
    ASSERT_TRUE(Unrolled(lobby));
    w.advance(0.5f);
    tapNode(lobby->GetMissionButton());
    auto* missions = findNode<ArenaMissionReward>(lobby);
    ASSERT_NE(missions, nullptr);
    // Waits for the list's own request before going back, so that the tap does not meet a screen
    // still waiting for its reply.
    EXPECT_TRUE(w.advanceUntilReplies([&] { return !missions->IsRequesting(); }));
    tapNode(missions->GetBackButton());
    w.step();
    EXPECT_EQ(findNode<ArenaMissionReward>(lobby), nullptr);

    tapNode(lobby->GetFlagButton());
    auto* silver = findNode<PvPSilver_SelectOpponent>(lobby);
    ASSERT_NE(silver, nullptr);
    EXPECT_TRUE(w.advanceUntilReplies([&] { return !silver->IsRequesting(); }));
    tapNode(silver->GetBackButton());
    w.step();
    EXPECT_EQ(findNode<PvPSilver_SelectOpponent>(lobby), nullptr);
    // Missions and the flags list open as children of the lobby, unlike the three screens above
    // that replace it, so the same object must still be there.
    EXPECT_EQ(Find<layerArenaLobby>(), lobby) << "the list over the lobby leaves it as it was";
}

TEST_F(ArenaLobby, ABusyClientIsWaitedForAndOnlyThenAsked) {
    // The hub's deck save is still out when the lobby opens.
    CapturedLog log;
    layerArenaLobby* lobby = OpenOverHeldClient();
    ASSERT_NE(lobby, nullptr);
    // Long enough for several tries and still short of the last one, which the next test runs
    // into.
    w.advance(2.5f);
    EXPECT_FALSE(log.contains("text 3796")) << "no busy box while it waits";
    EXPECT_EQ(Asked(kMain), 0u);
    w.server().releaseDelays();
    // Once the client is free, the next try sends the request without any tap by the player.
    ASSERT_TRUE(w.advanceUntilReplies([&] { return lobby->HasInfo(); }, 3));
    EXPECT_TRUE(other.done);
    EXPECT_EQ(Asked(kMain), 1u);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(ArenaLobby, AClientBusyForEveryTryShowsTheBusyBoxAndSendsNothing) {
    CapturedLog log;
    layerArenaLobby* lobby = OpenOverHeldClient();
    ASSERT_NE(lobby, nullptr);
    // The full time of all tries, and half a second more for the box to appear.
    w.advance(layerArenaLobby::kAttempts * layerArenaLobby::kBusyWait + 0.5f);
    EXPECT_TRUE(log.contains("error box: kind 0 title 3554 text 3796 buttons 3503"));
    // Counts the log lines, since a box shown again on every try would pass the check above as
    // well.
    size_t boxes = 0;
    for (const std::string& line : log.lines())
        boxes += line.find("text 3796") != std::string::npos;
    EXPECT_EQ(boxes, 1u);
    // Frees the client after the lobby has given up, to show that no late try is still scheduled.
    w.server().releaseDelays();
    w.settle();
    w.advance(2.0f);
    EXPECT_EQ(Asked(kMain), 0u) << "the busy box is the end of it";
    EXPECT_FALSE(lobby->HasInfo());
}

TEST_F(ArenaLobby, NoStandingOffersTheRetryAndTheRetryBringsIt) {
    w.server().injectFault(kMain, zrserver::Fault::drop());
    CapturedLog log;
    layerArenaLobby* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(log.contains("error box: kind 1 title 3557 text 3665 buttons 700 701 with callback"));
    EXPECT_FALSE(lobby->HasInfo());
    ASSERT_NE(Box(), nullptr);
    // The first button is the retry. It has to ask again from the same lobby, without the hub
    // being reopened.
    tapNode(Box()->GetButton1());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return lobby->HasInfo(); }));
    // The lost request and the retry; the server saw both, although the first got no answer.
    EXPECT_EQ(Asked(kMain), 2u);
    EXPECT_TRUE(Unrolled(lobby));
}

TEST_F(ArenaLobby, ARefusalShowsItsTextAndLeavesTheBackground) {
    // A negative result is a refusal, and its number without the sign selects the text in the box,
    // here 7101.
    w.server().addJson(kMain, R"({"result":-7101})", true);
    CapturedLog log;
    layerArenaLobby* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(log.contains("error box: kind 0 title 3554 text 7101 buttons 3503"));
    EXPECT_EQ(boxText(), "This opponent cannot be fought now.");
    // The scroll opens some time after a good reply, so a second passes before the test concludes
    // that it stays shut.
    w.advance(1.0f);
    EXPECT_FALSE(lobby->HasInfo());
    EXPECT_FALSE(lobby->IsUnrolled());
    EXPECT_EQ(lobby->GetButton(0), nullptr);
    EXPECT_EQ(lobby->GetFlagButton(), nullptr);
    // The way out: the bottom bar still switches.
    CloseBox();
    // Called directly as the button's handler, after the box has been closed, to show that a
    // refused player is not stuck on this screen.
    hub->BtnTown(nullptr, gx::ControlEvent::TouchUpInside);
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_STREET);
}

TEST_F(ArenaLobby, AReplyAfterTheLobbyWasFreedReachesNothing) {
    w.server().injectFault(kMain, zrserver::Fault::delay(30));
    // Stays -1 unless the late reply is read, which the check at the end relies on.
    g_ArenaBattleData.m_nScore = -1;
    CapturedLog log;
    gsSelectOffice::s_bOpenTopNotice = true;
    hub = w.openHub(ESELECT_OFFICE_LAYER_ARENA);
    // Waits until the server has the request, so the lobby is replaced while its reply is really
    // outstanding.
    ASSERT_TRUE(w.stepUntil([&] { return Asked(kMain) == 1; }));
    ASSERT_TRUE(w.data()->m_bWaiting);
    hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    EXPECT_EQ(hub->GetArenaLobby(), nullptr);
    // If the flag stayed set, the next screen would go on being treated as waiting for a reply
    // that nobody takes.
    EXPECT_FALSE(w.data()->m_bWaiting) << "its waiting layer went with it";
    w.server().releaseDelays();
    w.settle();
    w.advance(1.0f);
    EXPECT_EQ(Asked(kMain), 1u);
    // Shows that the reply did arrive; without this the checks around it would also pass if it had
    // simply not come yet.
    EXPECT_TRUE(log.contains("dropped")) << "the reply came and was let go";
    EXPECT_EQ(g_ArenaBattleData.m_nScore, -1) << "nothing of the reply was taken";
    EXPECT_EQ(Box(), nullptr);
}
