// The robbery's versus scene at 60 frames a second: both decks of five, the
// whole 8.5 s choreography (cards flying in, the flash, the nicknames, the
// VS film, four clashes with their sparks, the leaders' clash and shaking,
// the closing texts), one frame of the director per iteration, on the null
// back-end with placeholder pictures. The scene is made again (untimed)
// each time its animation reaches its end.

#include "BenchScreens.h"
#include "arena/BattleUser.h"
#include "arena/PvPMainLayer.h"
#include "arena/PvPScene.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"

#include "gx/scene/Director.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cjson/cJSON.h>
#include <string>
#include <thread>

namespace {

constexpr float kFrame = 1.0f / 60;

std::string Side(int first) {
    std::string out = "[";
    for (int i = 0; i < 5; ++i)
        out += std::string(i ? "," : "") + R"({"mc_sq":")" + std::to_string(first + i) +
               R"(","card_img":"card_)" + std::to_string(1001 + i) + R"(","awk_grade":"1","magic_yn":"N"})";
    return out + "]";
}

const std::string kReply =
    R"({"result":1,"mem_bp":"1200","bp_time":"0","pvp_atk_win":"1","pvp_atk_lose":"0",)"
    R"("pvp_def_win":"3","pvp_def_lose":"2","user1_result":900,"user2_result":800,)"
    R"("user1_leader_mc_sq":50001,"user2_leader_mc_sq":71001,"user2_dropsilver":2400,)"
    R"("user1_data":)" +
    Side(50001) + R"(,"user2_data":)" + Side(71001) + "}";

PvPMainLayer* Versus() {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (gx::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<PvPMainLayer*>(child))
            return layer;
    return nullptr;
}

// A fresh robbery scene, its pictures loaded; false when it never starts.
bool StartScene(cJSON* reply) {
    BattleUser opponent;
    opponent.user_sq = 9101;
    opponent.user_nick = "Warden Ilsa";
    PvPScene* scene = PvPScene::CreateSilverBattle(&opponent, ZRReply(reply));
    if (!scene)
        return false;
    gx::Director* d = gx::Director::getInstance();
    d->replaceScene(scene);
    for (int i = 0; i < 20000; ++i) {
        d->step(kFrame);
        if (PvPMainLayer* versus = Versus(); versus && versus->GetPhase() >= 1)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

void BM_VersusChoreography(benchmark::State& state) {
    bench::SetGameFonts();
    bench::RunNullScene(kFrame);
    gx::Director* d = gx::Director::getInstance();
    cJSON* reply = cJSON_Parse(kReply.c_str());
    if (!StartScene(reply)) {
        state.SkipWithError("the versus scene never started");
        cJSON_Delete(reply);
        return;
    }
    long scenes = 1;
    for (auto _ : state) {
        d->step(kFrame);
        if (Versus()->GetPhase() >= PvPMainLayer::kLastPhase) {
            state.PauseTiming();
            if (!StartScene(reply)) {
                state.SkipWithError("the versus scene never started again");
                break;
            }
            ++scenes;
            state.ResumeTiming();
        }
    }
    state.counters["scenes"] = static_cast<double>(scenes);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    cJSON_Delete(reply);
    d->reset();
    ZRGameData::Release();
}

} // namespace

// About ten whole choreographies of 510 frames.
BENCHMARK(BM_VersusChoreography)->Iterations(5100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
