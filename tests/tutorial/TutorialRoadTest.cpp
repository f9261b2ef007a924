// The first-run tutorial played from its first step to the hub, as a new
// player plays it on the real screens: every step in order, the three requests of the tutorial with
// their bodies, and the hub handed over at the end.

#include "TutoWorld.h"

#include "ZR_Random.h"
#include "data/ZRSQLite.h"
#include "town/layerCheckAttendance.h"

#include <gtest/gtest.h>

namespace {

using zrtest::TutoWorld;

std::vector<std::string> Paths(const std::vector<zrserver::Request>& requests) {
    std::vector<std::string> out;
    for (const auto& r : requests)
        out.push_back(r.path);
    return out;
}

TEST(TutorialRoad, ANewPlayerGoesThroughEveryStepToTheHub) {
    TutoWorld w;
    ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL), nullptr);
    ASSERT_EQ(TutoWorld::Step(), 1);
    const std::vector<int> seen = w.PlayTo(147);

    std::vector<int> every;
    for (int step = 1; step <= 146; ++step)
        every.push_back(step);
    EXPECT_EQ(seen, every) << "one step after the other, none skipped";
    EXPECT_EQ(g_pTutorialMgr, nullptr) << "the tutorial is over";
    EXPECT_EQ(g_pLayerTutoMgr, nullptr);

    // The tutorial's own requests, with their bodies, then the login again.
    auto nick = w.server().requestsTo("/login/NickCheck.php");
    ASSERT_EQ(nick.size(), 1u);
    EXPECT_EQ(nick[0].field("fm_nick"), "Ryn");
    EXPECT_EQ(nick[0].field("fm_playerkey"), TutoWorld::kKey);
    auto regist = w.server().requestsTo("/login/Regist.php");
    ASSERT_EQ(regist.size(), 1u);
    EXPECT_EQ(regist[0].field("fm_nick"), "Ryn");
    EXPECT_EQ(regist[0].field("fm_affil"), "3");
    auto end = w.server().requestsTo("/login/TutorialEnd.php");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].field("fm_playerkey"), TutoWorld::kKey);
    const std::vector<std::string> paths = Paths(w.server().requests());
    auto at = [&](const char* path) { return std::find(paths.begin(), paths.end(), path) - paths.begin(); };
    EXPECT_LT(at("/login/NickCheck.php"), at("/login/Regist.php"));
    EXPECT_LT(at("/login/Regist.php"), at("/login/TutorialEnd.php"));
    EXPECT_LT(at("/login/TutorialEnd.php"), at("/login/Login.php"));
    EXPECT_LT(at("/login/Login.php"), at("/home/EditHero_Heroes.php"));
    EXPECT_LT(at("/home/EditHero_Heroes.php"), at("/manufacture/Mf_MyThings.php"));
    for (const char* story : {"/story/Story_Start.php", "/employ/ScoutFree.php", "/story/Story_Chapter.php"})
        EXPECT_EQ(at(story), static_cast<long>(paths.size()))
            << story << ": the tutorial sends no game request";

    // The hub is the player's: the street and the hub's arrival (the
    // attendance of the login's rewards), the settings row done.
    ASSERT_NE(g_pSelectOffice, nullptr);
    EXPECT_EQ(g_pSelectOffice->GetLayerName(), ESELECT_OFFICE_LAYER_STREET);
    w.advance(gsSelectOffice::kAttendanceDelay + 0.1f);
    EXPECT_NE(g_pSelectOffice->GetCheckAttendance(), nullptr);
    EXPECT_EQ(w.data()->m_UserLocal.user_tutor, 6);
    USERLOCAL_DATA stored;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(stored));
    EXPECT_EQ(stored.user_tutor, 6);
    EXPECT_EQ(stored.user_nick, "Ryn");
    EXPECT_EQ(w.data()->m_pCardList->size(), 3u) << "the server's cards after the end";
}

// Every world starts the game's draws from the same seed, whatever came
// before it, so that the scripted battles play alike on every run.
TEST(TutorialRoad, EveryWorldStartsTheGameDrawsFromTheSameSeed) {
    ZR_Random::s_bInit = false; // as at the program's start
    auto draws = [] {
        TutoWorld w;
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(ZR_Random::Range(0, 1 << 30));
        return out;
    };
    const std::vector<int> first = draws();
    EXPECT_EQ(draws(), first);
}

} // namespace
