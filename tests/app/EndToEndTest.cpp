// The whole module as a program: zr-host plays the device against a
// stand-in server run here with a scenario, a script taps its way through,
// and the host's screen log and the server's record show the road from the
// logo to the hub (a returning player) or to the first-run scene (a new one).

#include "HostRoad.h"
#include "PatchWorld.h"

#include "zrserver/ArenaRoute.h"
#include "zrserver/PaymentRoute.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <cJSON.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using zrtest::Body;
using zrtest::HostRun;
using zrtest::HubRequest;
using zrtest::InOrder;
using zrtest::PictureRequest;
using zrtest::Plus;
using zrtest::RunHost;
using zrtest::RunScript;
using zrtest::ScreenLines;
using zrtest::VeteranLogin;

struct Road {
    const char* scenario;
    const char* script;
    std::vector<std::string> screens;
    // Path and the form body (decoded, "&" between fields) of every request, in order;
    // the hub's own requests, which go out side by side, in the order of their paths.
    std::vector<std::pair<std::string, std::string>> requests;
};

TEST(EndToEnd, TheHostPlaysTheGameFromTheLogoToWhereThePlayerBelongs) {
    const std::string patch = "/uj/live/patch/files/";
    const Road roads[] = {
        {"veteran",
         "tap-id 75; tap-id 75; tap-id 75; tap-node btn.title.start; wait-screen gsSelectOffice 30; quit",
         {"screen Scene", "+ gsLogo", "screen TransitionFade", "+ gsMainMenu: \"Version: 4.1\"",
          "+ layerSystemDownload (in gsMainMenu): \"Downloading\"", "+ layerNPC (in gsMainMenu)",
          "- layerSystemDownload (in gsMainMenu)", "+ WaitingLayer", "- WaitingLayer",
          "screen TransitionFade", "+ gsSelectOffice", "screen ZRScene"},
         Plus(VeteranLogin(), {{"/etc/Etc_Ticker.php", ""}, {"/home/HomeEventButton.php", ""}})},
        {"new-player",
         "tap-id 3727; tap-node btn.webpopup.close; tap-id 117; tap-id 3504; wait-screen layerTutoIntro 30; "
         "quit",
         {"+ gsLogo", "screen TransitionFade", "+ gsMainMenu", "+ layerSystemDownload (in gsMainMenu)",
          "+ layerGeneralConditions (in gsMainMenu): \"Terms of Use\" | \"Decline\" | \"Accept\" | "
          "\"Terms of Use of Vexmoor",
          "- layerGeneralConditions (in gsMainMenu)",
          "+ layerMsgBox: \"Notice\" | \"Notice\" | \"Start as a guest?", "screen TransitionFade",
          "+ gsMainSelect", "+ layerTutoIntro (in gsMainSelect)"},
         {{patch + "patch.ini", ""},
          {patch + "res_001.zip", ""},
          {patch + "res_tuto_001.zip", ""},
          {"/etc/Etc_EventPop.php", "fm_device_type=AOS"}}},
        // The plug-in of the scenario's device logs in as its Graph user.
        {"new-player",
         "tap-id 3727; tap-node btn.webpopup.close; wait 1.5; tap-node btn.title.facebook; wait-screen "
         "layerTutoIntro 30; quit",
         {"- layerGeneralConditions (in gsMainMenu)", "+ WaitingLayer", "screen TransitionFade",
          "+ gsMainSelect", "+ layerTutoIntro (in gsMainSelect)"},
         {{patch + "patch.ini", ""},
          {patch + "res_001.zip", ""},
          {patch + "res_tuto_001.zip", ""},
          {"/etc/Etc_EventPop.php", "fm_device_type=AOS"},
          {"/graph/me", ""},
          {"/graph/oauth/access_token", ""},
          {"/graph/100200300/scores", "score=0"},
          {"/graph/me", ""},
          {"/login/IDCheck.php", "fm_playerkey=fbook.100200300"}}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.scenario);
        zrtest::World world;
        const std::string data = world.writableDir() + "device";
        zrserver::Server server;
        ASSERT_TRUE(zrtest::StartScenario(server, road.scenario));

        HostRun run = RunHost("--server " + server.baseUrl() + " --scenario " + road.scenario + " --data " +
                              data + " --no-tree --do '" + road.script + "'");
        server.stop();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(InOrder(ScreenLines(run), road.screens));

        const std::string device = zrtest::DeviceId(data);
        ASSERT_EQ(device.size(), 32u);
        auto seen = server.requests();
        auto hub = std::find_if(seen.begin(), seen.end(), [](const auto& r) { return HubRequest(r.path); });
        std::sort(hub, seen.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        ASSERT_EQ(seen.size(), road.requests.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].path, road.requests[i].first);
            const std::string body = Body(seen[i]);
            std::string expected = road.requests[i].second;
            for (size_t at = expected.find("<device>"); at != std::string::npos;
                 at = expected.find("<device>"))
                expected.replace(at, 8, device);
            EXPECT_EQ(body, expected);
        }
    }
}

TEST(EndToEnd, ANewPlayerPlaysTheTutorialFromTheTermsToTheHub) {
    zrtest::World world;
    const std::string data = world.writableDir() + "device";
    zrserver::Server server;
    ASSERT_TRUE(zrtest::StartScenario(server, "new-player"));
    HostRun run = RunScript(server, "new-player", data, "--seed 7 --no-tree --verbose", "new-player.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);

    // Every step, one after the other.
    std::vector<int> steps;
    for (const std::string& line : run.lines)
        if (line.rfind("tutorial step ", 0) == 0)
            steps.push_back(std::atoi(line.c_str() + 14));
    std::vector<int> every;
    for (int step = 1; step <= 146; ++step)
        every.push_back(step);
    EXPECT_EQ(steps, every);

    EXPECT_TRUE(InOrder(
        ScreenLines(run),
        {"+ layerGeneralConditions (in gsMainMenu)", "+ gsMainSelect", "+ layerTutoIntro (in gsMainSelect)",
         "- layerTutoIntro (in gsMainSelect)", "+ layerTutoMgr (in gsMainSelect)", "screen ZRScene",
         "+ gsSelectOffice", "+ layerTutoMgr (in gsSelectOffice)",
         // The story screens on their canned lists; the start hides the
         // allies and closes the doors on the first battle.
         "+ StorySectionLayer (in layerTutoMgr): \"Section 1\" | \"The Border Village\"",
         "- StorySectionLayer (in layerTutoMgr)", "+ StorySelectAllyLayer (in layerTutoMgr): \"Orsen\"",
         "+ ConfirmPartyLayer (in StorySelectAllyLayer): \"Chapter 1 - Section 1\"",
         "- StorySelectAllyLayer (in layerTutoMgr)", "+ CloseDoorsAnim", "screen StoryBattleScene",
         // The two story battles, each with its scripted boss battle.
         "+ ZakoBattleLayer", "+ layerTutoPopupNPCTalk: \"The battle has begun!", "+ BossBattleTutorial:",
         "+ VictoryLayer", "+ BattleResultLayer", "+ CaptureResultLayer (in BattleResultLayer)",
         // The free scout's general 129, then the party takes it and the first
         // battle's capture, 114, into slots 4 and 5 through the general list.
         "+ layerFreeGacha (in layerCountryStreet)",
         "+ layerGeneralDetailView (in layerCountryStreet): \"14\" | \"STR\" | \"380 / 760\"",
         "+ layerParty (in layerCountryStreet)", "+ layerGeneralList (in layerParty)",
         "+ layerGeneralDetailView (in layerGeneralList): \"14\" | \"STR\" | \"380 / 760\"",
         "- layerGeneralList (in layerParty)", "+ layerGeneralList (in layerParty)",
         "+ layerGeneralDetailView (in layerGeneralList): \"11\" | \"STR\" | \"300 / 600\"",
         "- layerGeneralList (in layerParty)", "+ ZakoBattleLayer",
         "+ MagicUseConfirmLayer (in ZakoBattleLayer)", "+ MagicTargetSelectLayer (in ZakoBattleLayer)",
         "+ BossBattleTutorial2:", "+ MagicListLayer (in BossBattleTutorial2)",
         "+ MagicTargetAllySelectLayer (in BossBattleTutorial2)", "+ VictoryLayer", "+ BattleResultLayer",
         "+ CaptureResultLayer (in BattleResultLayer)",
         // The piece robbery on its canned replies, the versus scene and its result.
         "+ layerMakeTreasurePiece (in layerMakeTreasureList)",
         "+ PvPTreasure_SelectPiece (in PvPBattleSelectLayer): \"Choose a piece\"",
         "+ PvPTreasure_SelectOpponent (in PvPTreasure_SelectPiece): \"Rob treasure pieces\"",
         "+ layerTutoPopupNPCTalk: \"These players hold the missing piece. Pick one to rob.\"",
         "screen PvPScene", "+ layerTutoMgr", "+ PvPResultLayer: \"Victory\"", "screen ZRScene",
         "+ gsSelectOffice", "+ layerTutoMgr (in gsSelectOffice)",
         // The second battle's capture, 12, picked in the list for the power-up.
         "+ layerGeneralList (in layerCountryStreet)",
         "+ layerGeneralDetailView (in layerGeneralList): \"8\" | \"STR\" | \"236 / 472\"",
         "+ layerPowerUp (in layerGeneralList)",
         // Its weapon from the robbery, its result, then the awakening with
         // the treasure that power-up left.
         "+ layerTreasure (in layerPowerUp): \"Treasures\" | \"1\"",
         "+ layerTreasureCntDetailView (in layerTreasure): \"Tigerfang Blade\"",
         "+ layerResultGeneralUp (in layerPowerUp): \"Power-up Result\" | \"Tamsin Re...\" | \"Successes\" | "
         "\"1\" | \"STR\" | \"+30\" | \"Current\" | \"266/472\"",
         "- layerResultGeneralUp (in layerPowerUp)",
         "+ layerTreasureCntDetailView (in layerTreasure): \"First Awakening Seal\"", "+ layerAniAwake",
         "+ layerResultGeneralUp (in layerPowerUp): \"Power-up Result\" | \"Tamsin Re...\" | \"STR\" | "
         "\"472\" | \"590\"",
         "- layerResultGeneralUp (in layerPowerUp)", "- layerTutoMgr (in gsSelectOffice)",
         "+ layerCountryStreet (in gsSelectOffice)", "+ layerCheckAttendance (in gsSelectOffice)"}));

    // The requests of the road with their bodies, in order; the hub's own
    // (its ticker and home-event buttons, refused before the login) aside.
    const std::string device = zrtest::DeviceId(data);
    const std::string key = "guest." + device;
    const std::string patch = "/uj/live/patch/files/";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {patch + "patch.ini", ""},
        {patch + "res_001.zip", ""},
        {patch + "res_tuto_001.zip", ""},
        {"/etc/Etc_EventPop.php", "fm_device_type=AOS"},
        {"/login/NickCheck.php", "fm_nick=Ryn&fm_playerkey=" + key},
        {"/login/Regist.php",
         "fm_playerkey=" + key + "&fm_nick=Ryn&fm_affil=3&fm_device_type=AOS&fm_device_name=zr-host desktop"},
        {"/login/TutorialEnd.php", "fm_playerkey=" + key},
        {"/login/Login.php",
         "fm_playerkey=" + key + "&fm_device_type=AOS&fm_device_name=zr-host desktop&fm_clientver=4.1"},
        {"/home/EditHero_Heroes.php", ""},
        {"/manufacture/Mf_MyThings.php", ""},
    };
    std::vector<std::pair<std::string, std::string>> road;
    size_t hubRequests = 0;
    for (const zrserver::Request& r : server.requests()) {
        if (HubRequest(r.path))
            ++hubRequests;
        else
            road.emplace_back(r.path, Body(r));
    }
    EXPECT_EQ(road, expected);
    EXPECT_GT(hubRequests, 0u);
}

// The host's lines that name a node in a dump of the scene tree.
// A line of the scene dump: the class, then its place, name and flags, and
// last the quoted text a node of text shows ("Label \"Oak Timber\"").
bool Dumped(const HostRun& run, const std::string& node) {
    const size_t space = node.find(" \"");
    const std::string kind = node.substr(0, space);
    const std::string text = space == std::string::npos ? "" : node.substr(space);
    return std::any_of(run.lines.begin(), run.lines.end(), [&](const std::string& line) {
        const size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || at == 0 || line.compare(at, kind.size(), kind) != 0)
            return false;
        if (line.size() > at + kind.size() && line[at + kind.size()] != ' ')
            return false;
        return text.empty() || (line.size() >= text.size() &&
                                line.compare(line.size() - text.size(), text.size(), text) == 0);
    });
}

TEST(EndToEnd, TheVeteranForgesATreasureInTheWorkshopAndLooksAtAnotherOnesPieces) {
    zrtest::World world;
    zrserver::Server server;
    ASSERT_TRUE(zrtest::StartScenario(server, "veteran"));
    HostRun run = RunScript(server, "veteran", world.writableDir() + "device", "--no-tree", "workshop.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        InOrder(ScreenLines(run),
                {"+ gsSelectOffice",
                 "+ layerBuyMaterialMsgBox: \"Buy Materials\" | \"Buy the missing materials with silver?\" | "
                 "\"Oak Timber\" | \"2\" | \"Silver\" | \"40\"",
                 "- layerBuyMaterialMsgBox", "\"Forge Tigerfang Blade?\" | \"Yes\" | \"No\"",
                 "+ layerLoadingIcon", "- layerLoadingIcon", "- layerMsgBox"}));
    for (const char* screen :
         {"layerMakeTreasureList", "layerMakeTreasure", "layerMakeTreasurePiece", "PvPBattleSelectLayer"}) {
        EXPECT_TRUE(Dumped(run, screen)) << screen;
    }
    // The result animation showed the treasure made, once.
    EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        const std::string shown = " \"x 1\"";
        return line.find("Label ") != std::string::npos && line.size() > shown.size() &&
               line.compare(line.size() - shown.size(), shown.size(), shown) == 0;
    }));

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/manufacture/Mf_MakeTreasure.php", "fm_mnfc_lvl=5"},
        {"/manufacture/Mf_MakeTreasure_Make.php", "fm_trea_sq=1"},
        {"/store/Item_Buy.php", "fm_item_sq1=1000002&fm_item_cnt1=2"},
        {"/manufacture/Mf_MakeTreasure_Make_Set.php", "fm_trea_sq=1&fm_trea_cnt=1"},
        {"/manufacture/Mf_ViewTreasure.php", "fm_treasq=2"},
    };
    std::vector<std::pair<std::string, std::string>> seen;
    for (const zrserver::Request& r : server.requests()) {
        if (r.path.rfind("/manufacture/Mf_M", 0) != 0 && r.path.rfind("/manufacture/Mf_V", 0) != 0 &&
            r.path.rfind("/store/", 0) != 0)
            continue;
        if (r.path == "/manufacture/Mf_MyThings.php")
            continue;
        seen.emplace_back(r.path, r.body);
    }
    EXPECT_EQ(seen, expected);
}

} // namespace

namespace {

// The story roads of host/scripts/story-battle.txt and story-defeat.txt,
// against the veteran's scenario as it is. The veteran logs in, closes the
// hub's arrival popups and starts a battle from a chapter screen, skips the
// talk and plays the field battle on auto into the boss battle. The story
// battle is won: the victory screen reports the result, the tally shows it
// with the captured general, and its OK returns to the hub. The story event's
// bosses beat the party: one continue is paid (the doors close on the
// continue screen and the boss battle goes on), the second defeat is given up
// and the retreat, once confirmed, opens the event's chapters on the hub,
// with nothing reported.
struct StoryRoad {
    const char* script;
    std::vector<std::string> screens;
    // Never on screen nor in the module's log.
    std::vector<std::string> absent;
    // The requests after the login's, with their bodies, in order.
    std::vector<std::pair<std::string, std::string>> requests;
    int defeats;
    int goldAfter;
};

TEST(EndToEnd, TheStoryRoadsEndInVictoryAndTheTallyOrInDefeatAPaidContinueAndTheRetreat) {
    const StoryRoad roads[] = {
        {"story-battle.txt",
         {"+ gsSelectOffice: \"Marshal Veyra\" | \"Marshal Veyra\" | \"LV.\" | \"57\" | \"EXP\" | \"31%\"",
          "+ StoryChapterLayer (in gsSelectOffice)", "screen StoryBattleScene", "+ ZakoBattleLayer",
          "+ BattleLoadingLayer (in ZakoBattleLayer)", "+ TalkEventLayer (in ZakoBattleLayer): \"Skip\"",
          "+ BattleStartEffect (in ZakoBattleLayer)", "+ TeamBonusAnim (in ZakoBattleLayer)",
          "+ ZakoSlashEffect (in ZakoBattleLayer)", "+ CaptureCardAnim (in ZakoBattleLayer)",
          "+ ChestDropAnim (in ZakoBattleLayer)", "+ CoinDropEffect (in ZakoBattleLayer)",
          "+ BossAppearEffect (in ZakoBattleLayer)", "+ CloseDoorsAnim (in ZakoBattleLayer)",
          "- ZakoBattleLayer", "+ BossBattleLayer", "+ BattleTipLoadingLayer (in BossBattleLayer)",
          "+ BattleStartEffect (in BossBattleLayer)", "+ VictoryLayer (in BossBattleLayer): \"Result\"",
          "+ BattleResultLayer (in BossBattleLayer): \"Battle\" | \"Result\" | "
          "\"Silver\" | \"EXP\" | \"Silver\" | \"Rewards\" | \"OK\"",
          "+ ChestOpenEffect (in BattleResultLayer)", "+ CaptureResultLayer (in BattleResultLayer)",
          "- CaptureResultLayer (in BattleResultLayer)", "screen ZRScene",
          // The report's new EXP is the player's.
          "+ gsSelectOffice: \"Marshal Veyra\" | \"Marshal Veyra\" | \"LV.\" | \"57\" | \"EXP\" | \"41%\"",
          "+ StoryChapterLayer (in gsSelectOffice)"},
         // Won, and no end fell back to the hub for want of its screen.
         {"DefeatLayer", "back to the hub"},
         {{"/event/Event_TownList.php", ""},
          {"/story/Story.php", ""},
          {"/story/Story_Chapter.php", "fm_chapno=3"},
          {"/story/Story_ScoutFriend.php", ""},
          {"/story/Story_Start.php", "fm_chapno=3&fm_sectno=2&fm_frdsq=4471&fm_item="},
          // The start reply's battle key 1767225701, its chapter and section; the
          // time left varies with the seed the game takes from the clock.
          {"/story/Story_SetResult.php",
           "fm_retno=34371eb645a9f250fca36395590c14ed809fbcb0&fm_usemagic=0&fm_chapno=3&"
           "fm_sectno=2&fm_magic_use_cnt=0&fm_battle_remain_time=<seconds>&fm_continue_cnt=0"},
          {"/story/Story.php", ""}},
         0,
         350},
        {"story-defeat.txt",
         {"+ StoryChapterLayer (in gsSelectOffice)",
          "+ StorySectionLayer (in StoryChapterLayer): \"Winter Raid\"",
          "+ StorySelectAllyLayer (in StorySectionLayer)",
          "+ ConfirmPartyLayer (in StorySelectAllyLayer)",
          "screen StoryBattleScene",
          "+ ZakoBattleLayer",
          "- ZakoBattleLayer",
          "+ BossBattleLayer",
          "- BossBattleLayer",
          "+ DefeatLayer: \"Close\"",
          "- DefeatLayer",
          "+ RetryLayer: \"Continue\" | \"Retreat\" | \"Recruit Generals\" | \"New generals join your "
          "army.\" | "
          "\"Raise HP\" | \"Give your generals more HP.\" | \"Power Up\" | \"Make your generals stronger.\"",
          "+ layerMsgBox: \"Information\" | \"Information\" | \"Spend 10 gold to continue the battle? / "
          "You have "
          "395 gold.\" | \"OK\" | \"Cancel\"",
          "- layerMsgBox",
          "+ CloseDoorsAnim (in RetryLayer)",
          "- RetryLayer",
          "+ BossBattleLayer",
          "- BossBattleLayer",
          "+ DefeatLayer: \"Close\"",
          "+ RetryLayer",
          "+ BattleMsgBoxLayer (in RetryLayer): \"Yes\" | \"No\"",
          "screen ZRScene",
          "+ gsSelectOffice",
          "+ StoryChapterLayer (in gsSelectOffice)"},
         {"VictoryLayer", "BattleResultLayer"},
         {{"/event/Event_TownList.php", ""},
          {"/story/StoryEvt.php", ""},
          {"/story/StoryEvt_Chapter.php", "fm_chapno=901"},
          {"/story/Story_ScoutFriend.php", ""},
          {"/story/StoryEvt_Start.php", "fm_chapno=901&fm_sectno=1&fm_frdsq=4471&fm_item="},
          {"/store/Story_Continue.php", "fm_chapno=901&fm_sectno=1"},
          {"/story/StoryEvt.php", ""}},
         // The price taken once, from gold first (the box offered gold and bonus together).
         2,
         340},
    };
    for (const StoryRoad& road : roads) {
        SCOPED_TRACE(road.script);
        zrtest::World world;
        const std::string data = world.writableDir() + "device";
        zrserver::Server server;
        ASSERT_TRUE(zrtest::StartScenario(server, "veteran"));
        HostRun run = RunScript(server, "veteran", data, "--verbose --no-tree", road.script);
        server.stop();
        EXPECT_EQ(run.exitCode, 0);
        const std::vector<std::string> screens = ScreenLines(run);
        EXPECT_TRUE(InOrder(screens, road.screens));
        for (const std::string& line : run.lines)
            for (const std::string& absent : road.absent)
                EXPECT_EQ(line.find(absent), std::string::npos) << line;
        const auto defeats = std::count_if(screens.begin(), screens.end(), [](const std::string& line) {
            return line.find("+ DefeatLayer") != std::string::npos;
        });
        EXPECT_EQ(defeats, road.defeats);

        // Every request with its body: the road's in order, the hub's side by side ones as a set.
        const std::vector<std::pair<std::string, std::string>> expected = Plus(VeteranLogin(), road.requests);
        // The first ally rows' Facebook pictures are asked for side by side too.
        const std::vector<std::pair<std::string, std::string>> hub = {
            {"/etc/Etc_Ticker.php", ""},       {"/etc/Etc_Ticker.php", ""},
            {"/graph/100000377/", ""},         {"/graph/100000455/", ""},
            {"/home/HomeEventButton.php", ""}, {"/home/HomeEventButton.php", ""}};
        const std::string device = zrtest::DeviceId(data);
        ASSERT_FALSE(device.empty());
        const zrtest::RoadRecord seen = zrtest::Record(server, device);
        EXPECT_EQ(seen.road, expected);
        EXPECT_EQ(seen.sideBySide, hub);
        cJSON* state = cJSON_Parse(server.stateText().c_str());
        ASSERT_TRUE(state);
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(state, "mem_gold")->valueint, road.goldAfter);
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(state, "mem_bonus_gold")->valueint, 45);
        cJSON_Delete(state);
    }
}

// The same road against bosses the party cannot beat: the boss battle is
// lost, the continue is paid (the server's balances come back), the boss
// battle is fought and lost again, and the retreat leads to the story hub.
TEST(EndToEnd, TheLostStoryBattleRoadPaysAContinueAndRetreatsToTheHub) {
    zrtest::World world;
    const std::string data = world.writableDir() + "device";
    zrserver::Server server;
    ASSERT_TRUE(zrtest::LoadScenario(server, "veteran"));
    // The veteran's start with its bosses as strong as on the harder difficulties.
    cJSON* root = cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor("veteran")).c_str());
    cJSON* start = cJSON_GetObjectItemCaseSensitive(
        cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(root, "endpoints"),
                                         "/story/Story_Start.php"),
        "reply");
    ASSERT_TRUE(start);
    const std::pair<const char*, const char*> bosses[] = {
        {"boss", "24000"}, {"subboss1", "9000"}, {"subboss2", "9500"}};
    for (const auto& [name, hp] : bosses) {
        cJSON* boss =
            cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(start, "battle_data"), name);
        cJSON_ReplaceItemInObjectCaseSensitive(boss, "bs_hp", cJSON_CreateString(hp));
    }
    char* text = cJSON_PrintUnformatted(start);
    server.addJson("/story/Story_Start.php", text, true);
    cJSON_free(text);
    cJSON_Delete(root);
    ASSERT_TRUE(server.start());

    // The story battle road into the boss battle ...
    std::string script =
        zrtest::PatchWorld::readFile(std::string(ZR_SOURCE_DIR) + "/host/scripts/story-battle.txt");
    const std::string boss = "wait-screen BossBattleLayer 120\n";
    ASSERT_NE(script.find(boss), std::string::npos);
    // ... then the defeat road of host/scripts/story-defeat.txt from its first defeat on.
    const std::string defeat =
        zrtest::PatchWorld::readFile(std::string(ZR_SOURCE_DIR) + "/host/scripts/story-defeat.txt");
    const std::string lost = "wait-screen DefeatLayer 300\n";
    ASSERT_NE(defeat.find(lost), std::string::npos);
    script = script.substr(0, script.find(boss) + boss.size()) + defeat.substr(defeat.find(lost));
    const std::string file = world.writableDir() + "defeat.txt";
    std::ofstream(file) << script;
    HostRun run = RunHost("--server " + server.baseUrl() + " --scenario veteran --data " + data +
                          " --no-tree --script " + file);
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(InOrder(ScreenLines(run),
                        {"screen StoryBattleScene", "+ BossBattleLayer", "- BossBattleLayer",
                         "+ DefeatLayer: \"Close\"", "- DefeatLayer", "+ RetryLayer", "+ layerMsgBox",
                         "+ CloseDoorsAnim (in RetryLayer)", "- RetryLayer", "+ BossBattleLayer",
                         "- BossBattleLayer", "+ DefeatLayer: \"Close\"", "+ RetryLayer", "screen ZRScene",
                         "+ gsSelectOffice", "+ StoryChapterLayer (in gsSelectOffice)"}));
    const std::vector<std::pair<std::string, std::string>> ends =
        zrtest::RequestsUnder(server, {"/story/", "/store/"});
    // The continue names the section chosen on the story screens; nothing is reported.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/story/Story.php", ""},
        {"/story/Story_Chapter.php", "fm_chapno=3"},
        {"/story/Story_ScoutFriend.php", ""},
        {"/story/Story_Start.php", "fm_chapno=3&fm_sectno=2&fm_frdsq=4471&fm_item="},
        {"/store/Story_Continue.php", "fm_chapno=3&fm_sectno=2"},
        {"/story/Story.php", ""},
    };
    EXPECT_EQ(ends, expected);
    cJSON* state = cJSON_Parse(server.stateText().c_str());
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(state, "mem_gold")->valueint, 340) << "one continue paid";
    cJSON_Delete(state);
}
} // namespace

namespace {

// The arena road of host/scripts/arena.txt: from the hub's battle button
// to the lobby, its score ranking with the rewards, back, the opponent list
// and a fight against its first opponent to the result and back to the
// lobby. The battle itself is the AI's and the clock's, so its outcome is
// checked against the report: the token is the one of the outcome the
// screen showed.
TEST(EndToEnd, TheArenaRoadGoesThroughTheRankingAndTheOpponentListToABattleAndBack) {
    zrtest::World world;
    const std::string data = world.writableDir() + "device";
    zrserver::Server server;
    ASSERT_TRUE(zrtest::StartScenario(server, "veteran"));
    HostRun run = RunScript(server, "veteran", data, "--no-tree", "arena.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> screens = ScreenLines(run);
    EXPECT_TRUE(InOrder(
        screens,
        {"+ gsSelectOffice", "+ layerArenaLobby (in gsSelectOffice)", "- layerArenaLobby (in gsSelectOffice)",
         "+ layerArenaRanking (in gsSelectOffice): \"My rank\" | \"World\" | \"Friends\" | \"Rewards\"",
         "- layerArenaRanking (in gsSelectOffice)", "+ layerArenaLobby (in gsSelectOffice)",
         "+ layerArenaSelectOpponent (in gsSelectOffice): \"Choose an opponent\"", "+ ArenaConfirmParty",
         "screen ArenaBattleScene", "+ ArenaBattleLayer", "+ layerArenaLoading (in ArenaBattleLayer)",
         "- layerArenaLoading (in ArenaBattleLayer)", "+ ArenaUnitAlly (in ArenaBattleLayer)",
         "+ ArenaUnitEnemy (in ArenaBattleLayer)", "+ BattleStartEffect (in ArenaBattleLayer)",
         "- ArenaBattleLayer", "+ ArenaResultLayer", "screen ZRScene",
         "+ layerArenaLobby (in gsSelectOffice)"}));
    bool won = false, lost = false;
    for (const std::string& line : screens) {
        won = won || line.find("+ ArenaVictoryLayer") != std::string::npos;
        lost = lost || line.find("+ ArenaDefeatLayer") != std::string::npos;
    }
    EXPECT_NE(won, lost) << "one banner, once";

    const std::string device = zrtest::DeviceId(data);
    const std::vector<std::pair<std::string, std::string>> arena =
        zrtest::RequestsUnder(server, {"/arena/"}, device);
    ASSERT_FALSE(device.empty());
    const std::string lobby = "fm_playerkey=guest.<device>";
    ASSERT_EQ(arena.size(), 8u);
    const std::vector<std::pair<std::string, std::string>> road = {
        {"/arena/ARENA_Main.php", lobby},
        {"/arena/ARENA_ScoreTotalRanking.php", ""},
        {"/arena/ARENA_ScoreRankingReward.php", ""},
        {"/arena/ARENA_Main.php", lobby},
        {"/arena/ARENA_UserList.php", ""},
        {"/arena/ARENA_Start.php", "fm_enemy_sq=9101&fm_server_num=1"},
    };
    for (size_t i = 0; i < road.size(); ++i)
        EXPECT_EQ(arena[i], road[i]) << i;
    EXPECT_EQ(arena[6].first, "/arena/ARENA_SetResult.php");
    const std::string token =
        "fm_retno=" + zrserver::arenaResultToken("1767225600", won) + "&fm_magic_use_cnt=";
    EXPECT_EQ(arena[6].second.rfind(token, 0), 0u) << arena[6].second;
    const size_t remain = arena[6].second.find("&fm_battle_remain_time=");
    ASSERT_NE(remain, std::string::npos);
    const int seconds = std::atoi(arena[6].second.c_str() + remain + 23);
    EXPECT_GE(seconds, 0);
    EXPECT_LE(seconds, 120);
    EXPECT_EQ(arena[7], (std::pair<std::string, std::string>{"/arena/ARENA_Main.php", lobby}))
        << "the lobby of the new hub asks again";
}

} // namespace

namespace {

// The friends road of host/scripts/friends.txt: the veteran logs in as a
// Facebook player through the plug-in, sends a gift, accepts a request and
// searches a nickname on the game friend screen, then the Facebook friend
// screen synchronises with the Graph stand-in to its end, a Facebook friend
// gets a gift and two friends are invited (the first dialog cancelled, so
// only the second is reported). Keys and tokens never reach the output.
TEST(EndToEnd, TheFriendsRoadSendsGiftsAcceptsSearchesSynchronisesAndInvites) {
    zrtest::World world;
    // The host's own stand-in server, whose record it prints with the keys hidden.
    HostRun run = RunHost("--scenario veteran --stored-key fbook.100200400 --data " + world.writableDir() +
                          "device --no-tree --requests --verbose --script " + ZR_SOURCE_DIR +
                          "/host/scripts/friends.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        InOrder(ScreenLines(run), {"+ gsSelectOffice",
                                   "+ layerMsgBox: \"Notice\" | \"Notice\" | \"A gift went to Aldric Vane.\"",
                                   "\"Accept the friend request of Sable Orn?\" | \"Yes\" | \"No\"",
                                   "\"Send a gift to Aldric Vane?\" | \"Yes\" | \"No\"",
                                   "\"Send it to all of them?\"", "\"Send it to all of them?\""}));
    EXPECT_TRUE(InOrder(run.lines, {"Label at 534,266 size 50x28 \"19/30\"", "\"Brannoc Hale\"",
                                    "layerFriendInfoFacebook: synchronised: 3 friends play, 5 to invite",
                                    "host: the Facebook invitation to 2 friend(s) is cancelled",
                                    "host: the Facebook invitation to 2 friend(s) is sent",
                                    "\"Your friends have been invited.\""}));
    for (const char* screen : {"layerGameFriend", "layerFriendInfoFacebook", "ZRSNSFriendTableViewCell",
                               "ZRKaKaoInvitationFriendTableViewCellEX"})
        EXPECT_TRUE(Dumped(run, screen)) << screen;
    // No key or token shows anywhere but hidden.
    for (const std::string& line : run.lines) {
        for (const char* secret : {"veteran-user-token", "graph-app-token", "client_secret", "fbook.100200"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

    // The friend and Graph requests of the printed record, with their bodies, in order.
    const std::string key = "fbook.<hidden, 15 characters>";
    const std::vector<std::string> expected = {
        "GET /home/Embassy_Friend.php ",
        "POST /home/Game_GiftSend.php fm_frd_sq=7001",
        "GET /home/Embassy_Friend_Recv.php ",
        "POST /home/Embassy_Friend_SetAccept.php fm_frd_sq=7101",
        "GET /home/Embassy_Req_Random.php ",
        "POST /home/Embassy_Friend_Nick.php fm_frd_nick=Brannoc",
        "GET /graph/418203957716324/scores ",
        "GET /graph/100200400 ",
        "GET /home/Facebook_FriendData.php ",
        "POST /home/Facebook_FriendUpdate.php fm_addfrd=" + key + "|&fm_delfrd=" + key + "|",
        "GET /home/Facebook_FriendList.php ",
        "POST /home/Facebook_GiftSend.php fm_frd_playerkey=" + key,
        "GET /event/Event_FacebookInvite.php ",
        "GET /graph/oauth/access_token ",
        "POST /event/Event_FacebookInvite_Set.php fm_playerkey=" + key + "|" + key,
    };
    std::vector<std::string> seen;
    bool record = false;
    for (const std::string& line : run.lines) {
        record = record || line == "host: the server's record";
        if (!record || line.rfind("host:   ", 0) != 0)
            continue;
        const std::string request = line.substr(8);
        const size_t path = request.find(' ') + 1;
        const std::string p = request.substr(path, request.find(' ', path) - path);
        const bool friends = p.rfind("/home/Embassy_", 0) == 0 || p.rfind("/home/Game_", 0) == 0 ||
                             p.rfind("/home/Facebook_", 0) == 0 || p.rfind("/event/Event_Facebook", 0) == 0;
        const bool graph = p == "/graph/418203957716324/scores" || p == "/graph/100200400" ||
                           p == "/graph/oauth/access_token";
        if (friends || graph)
            seen.push_back(request);
    }
    EXPECT_EQ(seen, expected);
}

// The generals road of host/scripts/generals.txt: the veteran sells two
// generals of no party from the general list, opens a general's detail
// view, changes the current party's last member on the party screen (saved
// on leaving) and drags the card book to its end; then powers a general up
// with a weapon, raises its HP with a general in no party (a critical of
// 1.2, which has no stamp: the doors still open) and composes two generals
// into a new one.
TEST(EndToEnd, TheVeteranSellsGeneralsChangesThePartyAndLooksThroughTheCardBook) {
    zrtest::World world;
    zrserver::Server server;
    ASSERT_TRUE(zrtest::StartScenario(server, "veteran"));
    HostRun run = RunScript(server, "veteran", world.writableDir() + "device", "--no-tree", "generals.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(InOrder(
        ScreenLines(run),
        {"+ gsSelectOffice",
         "+ layerSellGeneralMsgBox: \"Confirm\" | \"Dismiss these generals?\" | "
         "\"Dismissed generals cannot be brought back.\" | \"Kaia Embe...\" | \"Rurik Cal...\" | "
         "\"You will receive\" | \"1700 Silver\" | \"Yes\"",
         "+ layerMsgBox: \"Dismissed\" | \"Dismissed\" | \"The generals were dismissed. / You "
         "received 1700 silver.\" | \"OK\"",
         "- layerMsgBox", "+ layerLoopNetworkParty", "- layerLoopNetworkParty",
         "+ layerTreasureCntDetailView (in layerTreasure): \"Tigerfang Blade\" | \"Raises STR by 15, up "
         "to 800.\" | \"Grade 3 treasure\" | \"Owned\" | \"2\" | \"Use\" | \"Stat\" | \"STR\"",
         "+ layerResultGeneralUp (in layerPowerUp): \"Power-up Result\" | \"Mirel Vas...\" | "
         "\"Successes\" | \"1\" | \"STR\" | \"+22\" | \"Current\" | \"438/832\"",
         "- layerResultGeneralUp (in layerPowerUp)", "- layerPowerUp (in layerGeneralList)",
         "+ layerResultGeneralUp (in layerHPUp): \"HP-up Result\" | \"Mirel Vas...\" | \"HP\" | "
         "\"+100\" | \"Current\" | \"2220/4240\" | \"OK\"",
         "- layerResultGeneralUp (in layerHPUp)", "- layerHPUp (in layerGeneralList)",
         "+ layerGeneralDetailView (in layerCompose): \"11\" | \"STR\" | \"288 / 576\" | \"HP\" | "
         "\"1600 / 3200\" | \"INT\" | \"275 / 550\" | \"SPD\"",
         "- layerGeneralDetailView (in layerCompose)", "- layerCompose (in layerGeneralList)"}));
    for (const char* screen :
         {"layerGeneralList", "layerGeneralDetailView", "layerParty", "layerCardBook",
          "ZRCardBookTableViewCell", "layerPowerUp", "layerTreasure", "layerHPUp", "layerCompose"})
        EXPECT_TRUE(Dumped(run, screen)) << screen;

    // Slot 5 of the second party (fm_slot10) took the first party's leader.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/commander/MgrHero_Remove.php", "fm_mc_sq=50012&fm_mc_sq2=50011"},
        {"/home/EditHero_Set.php",
         "fm_slot1=50001&fm_slot2=50002&fm_slot3=50003&fm_slot4=50009&fm_slot5=0&"
         "fm_slot6=50006&fm_slot7=50004&fm_slot8=50005&fm_slot9=50007&fm_slot10=50001&"
         "fm_slot11=50010&fm_slot12=0&fm_slot13=0&fm_slot14=0&fm_slot15=0&"
         "fm_leaderno=0&fm_select_num=2"},
        {"/etc/Etc_CardBook.php", ""},
        // One weapon on the second general; the general the party change
        // freed as its material; the two generals in no party composed.
        {"/commander/StatSTR_Set.php", "fm_mc_sq=50002&fm_trea_sq=1&fm_trea_cnt=1"},
        {"/commander/StatHP_Set.php", "fm_mc_sq=50002&fm_submc1_sq=50008"},
        {"/commander/CardCompose_Set.php", "fm_mc_sq=49992&fm_mc_sq2=49991"},
    };
    std::vector<std::pair<std::string, std::string>> seen;
    for (const zrserver::Request& r : server.requests())
        if (r.path == "/commander/MgrHero_Remove.php" || r.path == "/home/EditHero_Set.php" ||
            r.path == "/etc/Etc_CardBook.php" || r.path == "/home/Hero_SlotChange.php" ||
            r.path.rfind("/commander/Stat", 0) == 0 || r.path == "/commander/CardCompose_Set.php")
            seen.emplace_back(r.path, r.body);
    EXPECT_EQ(seen, expected);
}

} // namespace

namespace {

// The story screens of host/scripts/story.txt: the drop guide from the
// embassy upgrade's first material slot, the chapter list with its event
// chapters and the PvP boss list, the material guide, a section
// too costly for the veteran's AP and one he can fight, the sorted allies,
// the party confirmation with a deck switch and an item bought, the battle
// won and its tally, and the hub again offering the borrowed random player
// friendship, with the item's price taken and the battle's silver given by
// the server.
TEST(EndToEnd, TheVeteranWalksTheStoryScreensToABattleWithAnItemBought) {
    zrtest::World world;
    const std::string data = world.writableDir() + "device";
    zrserver::Server server;
    ASSERT_TRUE(zrtest::StartScenario(server, "veteran"));
    HostRun run = RunScript(server, "veteran", data, "", "story.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        InOrder(ScreenLines(run),
                {"+ layerTownUpgrade (in layerCountryStreet)",
                 "+ GuideChapterLayer (in layerTownUpgrade)",
                 "+ GuideSectionLayer (in GuideChapterLayer): \"Section 1\" | \"Iron Ore\" | \"Oak Timber\"",
                 "- GuideChapterLayer (in layerTownUpgrade)",
                 "- layerTownUpgrade (in layerCountryStreet)",
                 "+ StoryChapterLayer (in gsSelectOffice): \"Story\" | \"Normal\" | \"Hard\"",
                 "+ PvPBoss_SelectBoss (in StoryChapterLayer)",
                 "+ GuideChapterLayer (in StoryChapterLayer)",
                 "+ layerMsgBox: \"Information\" | \"Information\" | \"This section costs more AP than you "
                 "can hold. "
                 "Raise your level first.\" | \"OK\"",
                 "- layerMsgBox",
                 "+ SelectSortLayer: \"Sort\" | \"Last login\" | \"Kingdom\" | \"Rarity: high to low\"",
                 "- SelectSortLayer",
                 "+ CloseDoorsAnim",
                 "screen StoryBattleScene",
                 "+ ZakoBattleLayer",
                 "+ BossBattleLayer",
                 "+ VictoryLayer (in BossBattleLayer)",
                 "+ BattleResultLayer (in BossBattleLayer)",
                 "screen ZRScene",
                 "+ gsSelectOffice",
                 "+ StoryChapterLayer (in gsSelectOffice)",
                 "+ RequestFriendLayer: \"Yes\" | \"No\" | \"Confirm\" | \"Send a friend request / to "
                 "Sellsword Arn?\"",
                 "- RequestFriendLayer"}));
    // The screens inside the chapter screen, as the dumps show them: the
    // event list counting down, the guide's sections, the party confirmation
    // with the strength item chosen, and the silver the server left.
    for (const char* node :
         {"StorySectionLayer", "StorySelectAllyLayer", "ConfirmPartyLayer", "GuideChapterLayer",
          "GuideSectionLayer", "Label \"2 days left\"", "Label \"Rare drops\"", "Label \"Oak Timber\"",
          "Label \"Chapter 3 - Section 2\"",
          "Label \"War Drums: every general of the party strikes 5% harder.\"", "Label \"131,820\""})
        EXPECT_TRUE(Dumped(run, node)) << node;

    std::vector<std::pair<std::string, std::string>> road = VeteranLogin();
    road.insert(road.end(),
                {
                    {"/event/Event_TownList.php", ""},
                    {"/embassy/Emb_Upgrade.php", ""},
                    {"/story/Story_ItemGuide.php", ""},
                    {"/story/Story.php", ""},
                    {"/story/StoryEvt.php", ""},
                    {"/story/StoryEvt_Chapter.php", "fm_chapno=901"},
                    {"/pvp/PVP_Boss_List.php", ""},
                    {"/story/Story.php", ""},
                    {"/story/Story_ItemGuide.php", ""},
                    {"/story/Story_Chapter.php", "fm_chapno=3"},
                    {"/story/Story_ScoutFriend.php", ""},
                    {"/home/Hero_SlotChange.php", "fm_select_num=1"},
                    {"/story/Story_Start.php", "fm_chapno=3&fm_sectno=2&fm_frdsq=7801&fm_item=1"},
                    {"/story/Story_SetResult.php",
                     "fm_retno=34371eb645a9f250fca36395590c14ed809fbcb0&fm_usemagic=0&fm_chapno=3&"
                     "fm_sectno=2&fm_magic_use_cnt=0&fm_battle_remain_time=<seconds>&fm_continue_cnt=0"},
                    {"/story/Story.php", ""},
                    // The borrowed random player befriended by the code its row had.
                    {"/home/Embassy_Req_SetFriend.php", "fm_friendcode=RK2210PA"},
                });
    const std::vector<std::pair<std::string, std::string>> hub = {{"/etc/Etc_Ticker.php", ""},
                                                                  {"/etc/Etc_Ticker.php", ""},
                                                                  {"/home/HomeEventButton.php", ""},
                                                                  {"/home/HomeEventButton.php", ""},
                                                                  {"/home/HomeEventButton.php", ""}};
    const std::string device = zrtest::DeviceId(data);
    std::vector<std::pair<std::string, std::string>> seenRoad, seenHub;
    std::set<std::string> pictures;
    for (const auto& r : server.requests()) {
        std::string body = zrtest::MaskedBody(r, device);
        // The time left varies with the seed the game takes from the clock.
        if (r.hasField("fm_battle_remain_time")) {
            const std::string field = "fm_battle_remain_time=" + r.field("fm_battle_remain_time");
            body.replace(body.find(field), field.size(), "fm_battle_remain_time=<seconds>");
        }
        if (PictureRequest(r.path))
            pictures.insert(r.path);
        else
            (HubRequest(r.path) ? seenHub : seenRoad).emplace_back(r.path, body);
    }
    EXPECT_EQ(seenRoad, road);
    std::sort(seenHub.begin(), seenHub.end());
    EXPECT_EQ(seenHub, hub);
    // The Facebook players among the allies shown.
    EXPECT_EQ(pictures, (std::set<std::string>{"/graph/100000377/", "/graph/100000455/"}));
}

} // namespace

namespace {

// The shop road of host/scripts/shop.txt, with the device's store answering
// each way: the veteran buys a gold pack with real money, silver with gold,
// scouts five generals for gold (the film, the reveal, the result) and sees
// the recruit gauge reach level 4 with its reward. Only a made purchase is
// reported, once, and only its gold is credited; the rest of the road is the
// same whatever the store said.
struct ShopRoadCase {
    const char* store;
    bool made;
    // The gold the scout screen shows: 350 + 45 bonus (+ the pack's 130) - 20 for the silver.
    const char* scoutGold;
};

void PrintTo(const ShopRoadCase& c, std::ostream* os) {
    *os << c.store;
}

long long StateNumber(const cJSON* state, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    return cJSON_IsNumber(item) ? static_cast<long long>(item->valuedouble) : -1;
}

class ShopRoad : public ::testing::TestWithParam<ShopRoadCase> {};

TEST_P(ShopRoad, TheVeteranBuysInTheShopScoutsAndTheGaugeRisesALevel) {
    const ShopRoadCase& c = GetParam();
    zrtest::World world;
    zrserver::Server server;
    ASSERT_TRUE(zrtest::StartScenario(server, "veteran"));
    HostRun run = RunScript(server, "veteran", world.writableDir() + "device",
                            std::string("--store ") + c.store + " --no-tree", "shop.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(InOrder(
        ScreenLines(run),
        {"+ gsSelectOffice", "+ layerShopMenu (in gsSelectOffice)",
         "+ layerMsgBox: \"Notice\" | \"Notice\" | \"Buy 11200 silver?\" | \"OK\" | \"Cancel\"",
         "- layerMsgBox", "- layerShopMenu (in gsSelectOffice)",
         std::string("+ layerSelectGacha (in gsSelectOffice): \"15/120\" | \"") + c.scoutGold +
             "\" | \"139,600\" | \"2,150\" | \"3\" | \"Lv.3\" | \"10% (4/40)\"",
         "\"Scout five generals for 250 gold?\" | \"Serve\" | \"Back\"", "- layerMsgBox",
         "+ layerGeneralDetailView (in layerSelectGacha)", "- layerGeneralDetailView (in layerSelectGacha)",
         "+ layerGiftAnimation", "- layerGiftAnimation", "- layerSelectGacha (in gsSelectOffice)",
         "+ layerCountryStreet (in gsSelectOffice)"}));
    const auto shown = [&](const std::string& text) {
        return std::any_of(run.lines.begin(), run.lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shown("\"The silver was added to your purse.\""));
    EXPECT_TRUE(shown("\"Recruit level 4 reached!\""));
    EXPECT_TRUE(shown("\"Lv.4\""));
    EXPECT_TRUE(shown("\"Forge Tigerfang Blade?\" | \"Yes\" | \"No\""));
    for (const char* screen : {"layerShopMenu", "layerSelectGacha", "ZRSelectGachaTableViewCell"})
        EXPECT_TRUE(Dumped(run, screen)) << screen;

    std::vector<std::pair<std::string, std::string>> seen;
    std::vector<zrserver::Request> reports;
    for (const zrserver::Request& r : server.requests()) {
        if (r.path == zrserver::kPaymentPath) {
            reports.push_back(r);
            seen.emplace_back(r.path, "");
        } else if (r.path.rfind("/store/", 0) == 0 || r.path.rfind("/employ/", 0) == 0 ||
                   r.path == "/etc/Etc_GachaRank.php" ||
                   r.path.rfind("/manufacture/Mf_MakeTreasure", 0) == 0) {
            seen.emplace_back(r.path, r.body);
        }
    }
    std::vector<std::pair<std::string, std::string>> expected = {{"/store/Gold_Info.php", ""}};
    if (c.made)
        expected.emplace_back(zrserver::kPaymentPath, "");
    for (const auto& more : std::vector<std::pair<std::string, std::string>>{
             {"/store/Silver_Info.php", ""},
             {"/store/Silver_Buy.php", "fm_sliv_sq=1"},
             {"/employ/GachaList.php", ""},
             {"/etc/Etc_GachaRank.php", ""},
             {"/employ/ScoutPaid.php", "fm_g_sq=1"},
             {"/manufacture/Mf_MakeTreasure.php", "fm_mnfc_lvl=5"},
             {"/manufacture/Mf_MakeTreasure_Make.php", "fm_trea_sq=1"},
             {"/store/Item_Buy.php", "fm_item_sq1=1000002&fm_item_cnt1=2"},
             {"/manufacture/Mf_MakeTreasure_Make_Set.php", "fm_trea_sq=1&fm_trea_cnt=1"}})
        expected.push_back(more);
    EXPECT_EQ(seen, expected);

    // The report carries the store's record of the pack's product, sealed.
    ASSERT_EQ(reports.size(), c.made ? 1u : 0u);
    if (c.made) {
        cJSON* record = cJSON_Parse(reports[0].field("fm_data").c_str());
        ASSERT_TRUE(cJSON_IsObject(record)) << "the record is sent whole";
        const cJSON* order = cJSON_GetObjectItemCaseSensitive(record, "orderId");
        const cJSON* product = cJSON_GetObjectItemCaseSensitive(record, "productId");
        ASSERT_TRUE(cJSON_IsString(order));
        EXPECT_EQ(reports[0].field("fm_ret"), zrserver::paymentIntegrity(order->valuestring));
        EXPECT_TRUE(cJSON_IsString(product) && std::string(product->valuestring) == "zr.gold.100");
        cJSON_Delete(record);
    }

    // The server's balances: the pack credited once (130 gold) or not at
    // all; 20 gold for the silver and 250 for the scout, paid gold first.
    cJSON* state = cJSON_Parse(server.stateText().c_str());
    ASSERT_TRUE(cJSON_IsObject(state));
    EXPECT_EQ(StateNumber(state, "mem_gold") + StateNumber(state, "mem_bonus_gold"), c.made ? 255 : 125);
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(state, "payment_orders")), c.made ? 1 : 0);
    EXPECT_EQ(StateNumber(state, "mem_silv"), 139600);
    EXPECT_EQ(StateNumber(state, "mem_gacha_gauge"), 104);
    cJSON_Delete(state);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, ShopRoad,
                         ::testing::Values(ShopRoadCase{"success", true, "505"},
                                           ShopRoadCase{"cancel", false, "375"},
                                           ShopRoadCase{"error", false, "375"}),
                         [](const ::testing::TestParamInfo<ShopRoadCase>& info) {
                             return std::string(info.param.store);
                         });

} // namespace

namespace {

// The silver robbery of host/scripts/pvp.txt: the lobby, a ranking with its
// rewards, the opponent list, then the lobby's flag to the robbery list, a
// robbery of its first player through the versus scene to the result and
// OK back to the lobby. The start carries the opponent's number and
// nothing else of theirs; their account keys go nowhere.
TEST(EndToEnd, TheSilverRobberyRoadGoesThroughTheVersusSceneToItsResultAndBack) {
    zrtest::World world;
    const std::string data = world.writableDir() + "device";
    zrserver::Server server;
    ASSERT_TRUE(zrtest::StartScenario(server, "veteran"));
    HostRun run = RunScript(server, "veteran", data, "--no-tree", "pvp.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> screens = ScreenLines(run);
    EXPECT_TRUE(InOrder(
        screens,
        {"+ gsSelectOffice", "+ layerArenaLobby (in gsSelectOffice)",
         "+ layerArenaRanking (in gsSelectOffice): \"My rank\" | \"World\" | \"Friends\" | \"Rewards\"",
         "+ layerArenaLobby (in gsSelectOffice)", "+ layerArenaSelectOpponent (in gsSelectOffice)",
         "+ layerArenaLobby (in gsSelectOffice)",
         "+ PvPSilver_SelectOpponent (in layerArenaLobby): \"Choose an opponent\"", "screen PvPScene",
         "+ PvPMainLayer", "+ BattleLoadingLayer (in PvPMainLayer)", "- BattleLoadingLayer (in PvPMainLayer)",
         "- PvPMainLayer", "+ PvPResultLayer: \"Victory\" | \"Opponent\" | \"Opponent\" | \"Warden Ilsa\"",
         "screen ZRScene", "+ layerArenaLobby (in gsSelectOffice)"}));

    std::vector<std::pair<std::string, std::string>> pvp;
    for (const auto& r : server.requests()) {
        const std::string body = Body(r);
        for (const char* theirs : {"guest.warden", "fbook.100200300", "guest.mirro"})
            EXPECT_EQ(body.find(theirs), std::string::npos) << r.path << ": another player's key sent on";
        if (r.path.rfind("/pvp/", 0) == 0)
            pvp.emplace_back(r.path, body);
    }
    const std::vector<std::pair<std::string, std::string>> road = {
        {"/pvp/PVP_RobSilver_UserList.php", ""},
        {"/pvp/PVP_RobSilver_Start.php", "fm_usersq=9101"},
    };
    EXPECT_EQ(pvp, road);
}

} // namespace

namespace {

// host/scripts/pvp-tours.txt: a veteran whose PvP tours are still due opens
// the silver-robbery list; the tour starts there, asks for its own list and
// its own start (with no opponent sent), follows the robbery into the versus
// scene and its result, and its last tap marks it done in the arena lobby.
TEST(EndToEnd, TheSilverTourRunsFromItsListThroughTheRobberyToItsEnd) {
    zrtest::World world;
    const std::string data = world.writableDir() + "device";
    zrserver::Server server;
    ASSERT_TRUE(zrtest::LoadScenario(server, "veteran"));
    // This veteran has not taken the PvP tours yet.
    ASSERT_TRUE(zrtest::ToursDue(server, "veteran", {"boss_yn", "silv_yn"}));
    ASSERT_TRUE(server.start());
    HostRun run = RunScript(server, "veteran", data, "--no-tree --verbose", "pvp-tours.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> screens = ScreenLines(run);
    EXPECT_TRUE(InOrder(screens, {"+ layerArenaLobby (in gsSelectOffice)",
                                  "+ PvPSilver_SelectOpponent (in layerArenaLobby): \"Choose an opponent\"",
                                  "screen PvPScene", "+ PvPResultLayer", "screen ZRScene",
                                  "+ layerArenaLobby (in gsSelectOffice)"}));
    EXPECT_EQ(zrtest::PageSteps(run), (std::vector<int>{23, 24, 25}));
    EXPECT_EQ(zrtest::ToursDone(run, 2), 1);

    const std::vector<std::pair<std::string, std::string>> pvp = zrtest::RequestsUnder(server, {"/pvp/"});
    const std::vector<std::pair<std::string, std::string>> road = {
        {"/pvp/PVP_RobSilver_UserList_Tutorial.php", ""},
        {"/pvp/PVP_RobSilver_Start_Tutorial.php", ""},
    };
    EXPECT_EQ(pvp, road);
    if (HasFailure())
        for (const std::string& line : run.lines)
            std::cerr << line << "\n";
}

} // namespace
