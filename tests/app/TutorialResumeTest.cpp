// A new player's tutorial cut off by closing the application, at three
// places: before the registration, after it, and after the end of the
// tutorial. The next start asks the server (which remembers the
// registration and the end, and nothing in between) and goes on where the
// player belongs: the opening story again, the tutorial past the nickname at
// step 12, or the hub.

#include "../tutorial/TutoPlayer.h"
#include "TitleWorld.h"

#include "gsMainSelect.h"
#include "town/gsSelectOffice.h"
#include "tutorial/layerTutoIntro.h"
#include "ui/DisplayText.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using zrtest::TitleWorld;

std::string Text(const cJSON* state, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

void SetText(cJSON* state, const char* key, const std::string& value) {
    cJSON_DeleteItemFromObjectCaseSensitive(state, key);
    cJSON_AddStringToObject(state, key, value.c_str());
}

// The game server's memory of the player: the registration and the end of
// the tutorial, as the ID check tells them at the next start.
void RememberThePlayer(zrserver::Server& server) {
    server.addHandler("/login/Regist.php", [](const zrserver::Request& r, cJSON* state) {
        SetText(state, "nick", r.field("fm_nick"));
        SetText(state, "affil",
                std::string("ZA") + (r.field("fm_affil") == "1"   ? "WEI"
                                     : r.field("fm_affil") == "2" ? "SHU"
                                                                  : "KUR"));
        return zrserver::Reply::json(R"({"result":1})");
    });
    server.addHandler("/login/TutorialEnd.php", [](const zrserver::Request&, cJSON* state) {
        SetText(state, "tutorial_yn", "Y");
        return zrserver::Reply::json(R"({"result":1})");
    });
    server.addHandler("/login/IDCheck.php", [](const zrserver::Request&, cJSON* state) {
        const std::string done = Text(state, "tutorial_yn");
        return zrserver::Reply::json("{\"result\":1,\"mem_nick\":\"" + Text(state, "nick") +
                                     "\",\"mem_affil\":\"" + Text(state, "affil") + "\",\"tutorial_yn\":\"" +
                                     (done.empty() ? "N" : done) + "\"}");
    });
}

// The start button and the road it takes, until a first-run scene or the hub runs.
void StartTheGame(TitleWorld& w) {
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    TitleWorld::press(title->GetStartButton());
    ASSERT_TRUE(w.stepUntil([] {
        return TitleWorld::running<gsMainSelect>() != nullptr ||
               TitleWorld::running<gsSelectOffice>() != nullptr;
    }));
    w.step();
}

// The application closes: everything in memory goes, the device's files stay.
void CloseTheApplication(TitleWorld& w) {
    zrtest::ServerWorld::waitForWorkers();
    w.advance(0.3f);
    gx::Director::getInstance()->reset();
    ZRTutorialMgr::Destroy();
    ZRGameData::Release();
    w.runScene();
}

TEST(TutorialResume, AClosedTutorialGoesOnWhereTheServerSaysOnTheNextStart) {
    struct Case {
        int closedAt;
        // The next start: the opening story, the tutorial at its step, or the hub.
        bool story;
        int step;
        bool hub;
    } cases[] = {{7, true, 1, false}, {60, false, 12, false}, {147, false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("closed at step " + std::to_string(c.closedAt));
        TitleWorld w("guest");
        w.loadScenario("new-player");
        w.servePatch(TitleWorld::PatchIni());
        RememberThePlayer(w.server());
        std::filesystem::copy(std::string(ZR_SOURCE_DIR) + "/data/p_tuto", w.writableDir() + "p_tuto");

        // The first run: the opening story, then the tutorial up to the step.
        StartTheGame(w);
        gsMainSelect* first = TitleWorld::running<gsMainSelect>();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->GetIntro(), nullptr);
        first->NewLayer(EMAIN_SELECT_LAYER_TUTORIAL); // the story's last page
        zrtest::TutoPlayer<TitleWorld> player(w);
        player.PlayTo(c.closedAt);
        if (c.closedAt <= 146)
            ASSERT_EQ(player.Step(), c.closedAt);
        else
            ASSERT_EQ(g_pTutorialMgr, nullptr) << "the tutorial ended";
        CloseTheApplication(w);

        StartTheGame(w);
        if (c.hub) {
            EXPECT_NE(TitleWorld::running<gsSelectOffice>(), nullptr);
            EXPECT_EQ(g_pTutorialMgr, nullptr);
            continue;
        }
        gsMainSelect* next = TitleWorld::running<gsMainSelect>();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetIntro() != nullptr, c.story);
        ASSERT_NE(g_pTutorialMgr, nullptr);
        EXPECT_EQ(g_pTutorialMgr->m_eTutorialSQ, c.step);
        if (!c.story) {
            ASSERT_NE(g_pLayerTutoMgr, nullptr);
            EXPECT_EQ(g_pLayerTutoMgr->GetStartKind(), layerTutoMgr::START_PASS_NICK);
            layerTutoIntroNPC* guide = g_pLayerTutoMgr->GetGuide();
            ASSERT_NE(guide, nullptr);
            guide->BtnClick(nullptr, 0);
            EXPECT_EQ(guide->GetLabel()->getString(), ZRUI::DisplayTextLF(3071));
        }
    }
}

} // namespace
