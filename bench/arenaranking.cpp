// The arena ranking's list scrolled at 60 frames a second: a thousand rows
// (leader thumbnails, levels, names, ranks and points, and on every row but
// the player's own the friend battle button), the table swept from
// its top to its end and back at 720 points a second, one frame of the
// director (rows refilled as they come into view, the tree visited and drawn)
// per iteration, on the null back-end with the databases installed in a
// folder of their own.

#include "BenchScreens.h"
#include "ZRUTIL.h"
#include "arena/ST_ArenaRanking.h"
#include "arena/listArenaRanking.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "data/ZRSQLite.h"

#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRows = 1000;
constexpr float kStep = 12; // points a frame

// One row of "ranking_data": a fixture card and the row's player.
cJSON* RowJSON(int i) {
    cJSON* row = cJSON_CreateObject();
    const int card = 1001 + i % 40;
    cJSON_AddStringToObject(row, "card_sq", std::to_string(card).c_str());
    cJSON_AddStringToObject(row, "card_img", ("card_" + std::to_string(card)).c_str());
    cJSON_AddStringToObject(row, "card_affil", "ZAWEI");
    cJSON_AddStringToObject(row, "card_class", "ZBRID");
    cJSON_AddStringToObject(row, "mc_sq", std::to_string(80000 + i).c_str());
    cJSON_AddStringToObject(row, "ranking", std::to_string(i + 1).c_str());
    cJSON_AddStringToObject(row, "score", std::to_string(20000 - i * 7).c_str());
    cJSON_AddStringToObject(row, "user_sq", std::to_string(90000 + i).c_str());
    cJSON_AddStringToObject(row, "user_lvl", std::to_string(90 - i % 80).c_str());
    cJSON_AddStringToObject(row, "user_nick", ("Player " + std::to_string(i + 1)).c_str());
    // No Facebook players: their pictures are fetched over the network, not drawn by the list.
    cJSON_AddStringToObject(row, "user_playerkey", ("guest.bench" + std::to_string(i)).c_str());
    return row;
}

void BM_ArenaRankingScroll(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-ranking-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = pattern + "/";
    gx::FileUtils* files = gx::FileUtils::getInstance();
    files->reset();
    files->setWritablePath(dir);
    files->addSearchPath(ZR_PACKAGED_DB_DIR);
    ZRUTIL::g_sDBTargetDir = ZRUTIL::g_sUserDBTargetDir = ZRUTIL::g_sWriteDir = dir;
    ZRUTIL::FS_InitDatabase();
    bench::SetGameFonts();
    gx::Scene* scene = bench::RunNullScene(kFrame);
    gx::Director* d = gx::Director::getInstance();

    auto* list = new listArenaRanking(nullptr, EARENA_RANKING_BOARD_POINTS, EARENA_RANKING_KIND_FRIENDS);
    for (int i = 0; i < kRows; ++i) {
        cJSON* json = RowJSON(i);
        list->Add(EARENA_RANKING_TYPE_TOP,
                  new ST_ArenaRanking(ZRReply(json), EARENA_RANKING_BOARD_POINTS, EARENA_RANKING_KIND_FRIENDS,
                                      "score", "guest.bench0"));
        cJSON_Delete(json);
    }
    list->CreateTableView(scene, 0, -60, gx::Size(608, 834), gx::Size(608, 124));
    GdTableView* table = list->GetTableView();
    if (!table || list->RowCount() != kRows) {
        state.SkipWithError("no table of a thousand rows");
        return;
    }
    for (int i = 0; i < 10; ++i)
        d->step(kFrame);
    const float top = table->minContainerOffset().y;
    const float end = table->maxContainerOffset().y;
    float y = top;
    float direction = 1;
    for (auto _ : state) {
        y += direction * kStep;
        if (y >= end || y <= top) {
            y = y >= end ? end : top;
            direction = -direction;
        }
        table->setContentOffset(gx::Point(0, y), false);
        d->step(kFrame);
    }
    state.counters["rows"] = kRows;
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    list->release();
    d->reset();
    ZRGameData::Release();
    ZRUTIL::FS_DeInitDatabase();
    ZRUTIL::g_sDBTargetDir.clear();
    ZRUTIL::g_sUserDBTargetDir.clear();
    ZRUTIL::g_sWriteDir.clear();
    files->reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace

// 10000 frames: the thousand rows swept through about once each way.
BENCHMARK(BM_ArenaRankingScroll)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
