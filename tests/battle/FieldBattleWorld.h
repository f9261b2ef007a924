#pragma once
// A story battle of the veteran against the stand-in server: the player
// logged in with the veteran's cards, the battle record set to the
// veteran's chapter 3, section 2, a request client of the world's own in
// g_pAPICall for the screens' requests, and the end screens replaced by
// recording ones (each end leaves a plain node where its screen goes).
// Start() makes the battle scene from the real start request and runs it;
// the frames wait for the texture loader first, so a battle runs alike on a
// fast or a slow machine.

#include "GameDataWorld.h"
#include "SceneQuery.h"
#include "ServerWorld.h"

#include "AppGlobals.h"
#include "RVP.h"

#include "battle/AllyUnit.h"
#include "battle/BossBattleLayer.h"
#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "battle/ZakoBattleLayer.h"
#include "data/ZRGameData.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"

#include "gx/actions/FiniteTimeAction.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <chrono>
#include <cjson/cJSON.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace zrtest {

struct EndsSeen {
    int victories = 0;
    int results = 0;
    int defeats = 0;
    // The victory screen's call-back that opens the result (retained).
    gx::FiniteTimeAction* toResult = nullptr;
};

class FieldBattleWorld : public ::testing::Test {
public:
    static void SetText(cJSON* object, const char* key, const std::string& value) {
        cJSON_DeleteItemFromObjectCaseSensitive(object, key);
        cJSON_AddStringToObject(object, key, value.c_str());
    }
    static cJSON* Path(cJSON* root, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            root = cJSON_GetObjectItemCaseSensitive(root, key);
        return root;
    }

protected:
    static constexpr const char* kStart = "/story/Story_Start.php";

    void SetUp() override {
        RVP::SetRatio();
        w.runScene();
        m_pSavedAPI = g_pAPICall;
        g_pAPICall = new ZRRequestAPI();
        data = w.data();
        data->m_UserLocal.user_udid = "guest.veteran-0001";
        ASSERT_TRUE(w.loadScenario("veteran"));
        ASSERT_TRUE(data->Receive_Login());
        ASSERT_TRUE(data->Receive_MyCards());
        w.server().clearRecord();
        for (bool& item : data->m_bBattleItem)
            item = false;
        ZakoBattleLayer::s_bAutoButtonOn = false;
        StoryBattleData& b = g_StoryBattleData;
        b.ResetBattleData();
        b.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        b.m_eBattleLevel = EBTN_BATTLE_LEVEL_PLAIN;
        b.m_ChapterData = ChapterData();
        b.m_ChapterData.chap_no = 3;
        b.m_SectionData = SectionData();
        b.m_SectionData.sect_no = 2;
        b.m_eDefeatKind = 0;
        b.m_FriendData = ZRFriendData();
        auto seen = ends;
        StoryBattleScene::SetEndScreens({
            [seen](gx::FiniteTimeAction* toResult) {
                ++seen->victories;
                toResult->retain();
                if (seen->toResult)
                    seen->toResult->release();
                seen->toResult = toResult;
                return gx::Node::create();
            },
            [seen] {
                ++seen->results;
                return gx::Node::create();
            },
            [seen] {
                ++seen->defeats;
                return gx::Node::create();
            },
        });
    }
    void TearDown() override {
        if (ends->toResult)
            ends->toResult->release();
        ends->toResult = nullptr;
        StoryBattleScene::ResetEndScreens();
        ZRTutorialMgr::Destroy();
        ZRPageTutorialMgr::Destroy();
        ZakoBattleLayer::s_bAutoButtonOn = false;
        gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        for (ZRCard*& card : g_StoryBattleData.m_pBattleCard)
            card = nullptr;
        w.server().releaseDelays();
        ServerWorld::waitForWorkers();
        w.advance(0.3f);
        g_pAPICall->release();
        g_pAPICall = m_pSavedAPI;
    }

    // The veteran's start reply, changed by `edit`, served for the next start.
    void ServeStart(const std::function<void(cJSON*)>& edit) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(
            cJSON_Parse(GameDataWorld::scenarioReply("veteran", kStart).c_str()), cJSON_Delete);
        ASSERT_TRUE(json);
        edit(json.get());
        char* text = cJSON_PrintUnformatted(json.get());
        w.server().addJson(kStart, text, true);
        cJSON_free(text);
    }
    // The battle scene from the real start request, running.
    StoryBattleScene* Start() {
        StoryBattleScene* scene = StoryBattleScene::CreateStoryBattle();
        if (!scene)
            return nullptr;
        gx::Director::getInstance()->replaceScene(scene);
        Step();
        return scene;
    }
    ZakoBattleLayer* Field() {
        StoryBattleScene* scene = StoryBattleScene::GetRunningBattle();
        return scene ? scene->GetZakoBattleLayer() : nullptr;
    }
    BossBattleLayer* Boss() {
        auto found = findNodes<BossBattleLayer>(gx::Director::getInstance()->getRunningScene());
        return found.empty() ? nullptr : found[0];
    }

    // One frame after the loads asked for so far have been decoded.
    void Step() {
        gx::TextureCache::getInstance()->waitForLoader(10);
        w.step();
    }
    template <class Pred> bool RunUntil(Pred pred, float seconds) {
        for (int i = 0; i * World::kFrame <= seconds; ++i) {
            if (pred())
                return true;
            Step();
        }
        return pred();
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // After a road into the hub: the hub's first requests come back to it
    // (they hold it until then) and a plain scene takes its place.
    void LeaveHub() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ZRNetwork::workerCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.advance(0.3f);
        w.runScene();
    }
    // Until the field battle waits for the player's tap.
    bool UntilTap(float seconds = 60) {
        return RunUntil([&] { return Field() && Field()->IsWaitingForTap(); }, seconds);
    }

    // Steps frames until pred holds; a transfer out is waited for in real
    // time first, so that its reply comes with the next poll.
    template <class Pred> bool RunUntilReply(Pred pred, float seconds) {
        return RunUntil(
            [&] {
                ServerWorld::waitForWorkers();
                return pred();
            },
            seconds);
    }

    GameDataWorld w;
    ZRGameData* data = nullptr;
    std::shared_ptr<EndsSeen> ends = std::make_shared<EndsSeen>();
    ZRRequestAPI* m_pSavedAPI = nullptr;
};

} // namespace zrtest
