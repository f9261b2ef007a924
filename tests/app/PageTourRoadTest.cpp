// The page tours as a player meets them: zr-host plays a road script against
// the stand-in server's veteran, whose tour flags the test clears, and the
// screen log, the tour's steps and the server's record show the tour from
// the screen that starts it to its end.

#include "HostRoad.h"

#include "World.h"
#include "zrserver/BattleResultRoute.h"

#include <cJSON.h>

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace zrtest;

// The device's id as the host wrote it into its data folder.
std::string DeviceId(const std::string& data) {
    std::ifstream in(data + "/device_id");
    std::string id;
    std::getline(in, id);
    return id;
}

// host/scripts/pvp-boss-tour.txt: a veteran whose PvP boss tour is due opens
// the PvP boss list from the story chapters; the tour starts there with its
// seal, follows the first boss and the first ally into the party
// confirmation, asks for the tour's battle and reports the won battle on the
// tour's form, and its last tap ends it on the story hub, where the boss
// list opens again without a tour.
TEST(EndToEnd, TheBossTourRunsFromTheBossListThroughItsBattleToTheStoryHub) {
    World world;
    const std::string data = world.writableDir() + "device";
    zrserver::Server server;
    std::string why;
    ASSERT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), server, &why)) << why;
    ASSERT_TRUE(ToursDue(server, "veteran", {"boss_yn"}));
    ASSERT_TRUE(server.start());
    HostRun run = RunHost("--server " + server.baseUrl() + " --scenario veteran --data " + data +
                          " --seed 7 --no-tree --verbose --script " + std::string(ZR_SOURCE_DIR) +
                          "/host/scripts/pvp-boss-tour.txt");
    server.stop();
    EXPECT_EQ(run.exitCode, 0);

    // The screens report 15 to 19; 13, 14 and 20 are the guide's and the talk's taps.
    EXPECT_EQ(PageSteps(run), (std::vector<int>{15, 16, 17, 18, 19}));
    EXPECT_EQ(ToursDone(run, 1), 1);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "page tutorial 1, page step 13"), 1)
        << "started once: the list opened again after it finds the tour done";

    const std::vector<std::string> screens = ScreenLines(run);
    EXPECT_TRUE(InOrder(
        screens,
        {"+ StoryChapterLayer (in gsSelectOffice)",
         // The login's seven seals and the tour's one.
         "+ PvPBoss_SelectBoss (in StoryChapterLayer): \"PvP boss battles\" | \"PvP boss battles\" | \"Beat "
         "the "
         "bosses of the realm with a friend at your side.\" | \"Seals\" | \"x  8\"",
         "+ layerPageTutoMgr", "+ layerTutoIntroNPC (in layerPageTutoMgr)",
         "- layerTutoIntroNPC (in layerPageTutoMgr)", "+ layerTutoPopupNPCTalk: \"Choose a boss to fight.\"",
         "- layerTutoPopupNPCTalk", "+ layerTutoArrow", "+ PvPBoss_SelectAlly (in PvPBoss_SelectBoss)",
         "+ ConfirmPartyLayer (in PvPBoss_SelectAlly)", "- layerTutoArrow", "screen StoryBattleScene",
         "+ BossBattleLayer", "+ layerPageTutoMgr", "+ VictoryLayer (in BossBattleLayer)", "+ layerTutoArrow",
         "+ BattleResultLayer (in BossBattleLayer)", "- layerTutoArrow",
         "+ layerTutoIntroNPC (in layerPageTutoMgr)", "screen ZRScene", "+ gsSelectOffice",
         "+ StoryChapterLayer (in gsSelectOffice)",
         // The boss's three seals paid.
         "+ PvPBoss_SelectBoss (in StoryChapterLayer): \"PvP boss battles\" | \"PvP boss battles\" | \"Beat "
         "the "
         "bosses of the realm with a friend at your side.\" | \"Seals\" | \"x  5\""}));
    for (const std::string& line : screens)
        EXPECT_EQ(line.find("DefeatLayer"), std::string::npos) << line;

    // Every request with its body: the road's in order, the hub's and the
    // ally pictures' side by side ones as a set.
    const std::string token = zrserver::battleResultToken("1767225999");
    const std::vector<PathAndBody> road =
        Plus(VeteranLogin(),
             {
                 {"/event/Event_TownList.php", ""},
                 {"/story/Story.php", ""},
                 {"/story/StoryEvt.php", ""},
                 {"/pvp/PVP_Boss_List.php", ""},
                 {"/pvp/PVP_Boss_ScoutFriend_Tutorial.php", ""},
                 // The first ally and the first boss.
                 {"/pvp/PVP_Boss_Start_Tutorial.php", "fm_frdsq=4471&fm_batno=101"},
                 // The start's battle key sealed.
                 {"/pvp/PVP_Boss_SetResult_Tutorial.php", "fm_retno=" + token +
                                                              "&fm_batno=101&fm_magic_use_cnt=0&fm_"
                                                              "battle_remain_time=<seconds>&fm_continue_"
                                                              "cnt=0"},
                 {"/pvp/PVP_Boss_List.php", ""},
             });
    const std::vector<PathAndBody> sideBySide = {
        {"/etc/Etc_Ticker.php", ""}, {"/etc/Etc_Ticker.php", ""},       {"/graph/100000377/", ""},
        {"/graph/100000455/", ""},   {"/home/HomeEventButton.php", ""}, {"/home/HomeEventButton.php", ""}};
    const std::string device = DeviceId(data);
    ASSERT_FALSE(device.empty());
    const RoadRecord seen = Record(server, device);
    EXPECT_EQ(seen.road, road);
    EXPECT_EQ(seen.sideBySide, sideBySide);

    // The server took the report once and credited its silver.
    cJSON* state = cJSON_Parse(server.stateText().c_str());
    ASSERT_NE(state, nullptr);
    const cJSON* results = cJSON_GetObjectItemCaseSensitive(state, "battle_results");
    ASSERT_EQ(cJSON_GetArraySize(results), 1);
    EXPECT_EQ(std::string(cJSON_GetArrayItem(results, 0)->valuestring), token);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(state, "mem_silv")->valueint, 128400 + 3200);
    cJSON_Delete(state);
    if (HasFailure())
        for (const std::string& line : run.lines)
            std::cerr << line << "\n";
}

} // namespace
