// The story chapter screen on the null back-end. BM_ChapterListOpen: the
// screen made, its list of 50 chapters asked for on the loopback stand-in
// server and shown (the request's round trip included). BM_ChapterListScroll:
// one frame of that list under a finger that drags it up and down by half a
// row a frame, so that rows leave and come back refilled; the frame is the
// whole director step (touch, the rows' layout, visit, draw list).

#include "ModuleFolder.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "story/StoryChapterLayer.h"
#include "zrserver/Server.h"

#include "gx/input/TouchDispatcher.h"
#include "gx/platform/GLView.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kChapters = 50;

std::string ChapterList() {
    std::string rows;
    for (int n = 1; n <= kChapters; ++n)
        rows += (n > 1 ? "," : "") + std::string(R"({"chap_no":")") + std::to_string(n) +
                R"(","chap_nm_sq":"2950001","evt_type":"0","evt_value":"0","mchap_state":")" +
                (n < 40    ? "Y"
                 : n == 40 ? "I"
                           : "") +
                R"(","open_dttm":"","close_dttm":""})";
    return R"({"result":1,"chap_data":[)" + rows + "]}";
}

// The databases, the font table and a request client, with the stand-in
// server answering the chapter list; everything is put back at the end.
class ChapterStage {
public:
    explicit ChapterStage(benchmark::State& state) {
        std::string why;
        if (!m_folder.Install("bench-story", why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        gx::Director* d = gx::Director::getInstance();
        d->reset();
        auto* view = new gx::GLView();
        view->setFrameSize(640, 960);
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
        d->setOpenGLView(view);
        d->setRenderer(&m_renderer);
        gx::PictureSettings::getInstance()->setPlaceholderMode(true);
        RVP::SetRatio();
        m_server.addJson(StoryChapterLayer::kStoryPath, ChapterList());
        if (!m_server.start()) {
            state.SkipWithError("the stand-in server did not start");
            return;
        }
        g_strDomain = m_server.baseUrl();
        sCookieFile = m_folder.Dir() + "zrcookie.txt";
        g_pAPICall = ZRRequestAPI::Create();
        g_pAPICall->retain();
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        g_StoryBattleData.m_eBattleLevel = EBTN_BATTLE_LEVEL_PLAIN;
        m_scene = gx::Scene::create();
        d->runWithScene(m_scene);
        d->step(kFrame);
        m_ok = true;
    }
    ~ChapterStage() {
        gx::Director::getInstance()->reset();
        bench::WaitForWorkers();
        if (g_pAPICall) {
            g_pAPICall->release();
            g_pAPICall = nullptr;
        }
        ZRGameData::Release();
        m_server.stop();
    }
    bool ok() const { return m_ok; }

    // A new chapter screen on the scene, stepped until its list is shown;
    // null when it did not come.
    StoryChapterLayer* Open() {
        StoryChapterLayer* screen = StoryChapterLayer::create();
        if (!screen)
            return nullptr;
        m_scene->addChild(screen);
        gx::Director* d = gx::Director::getInstance();
        for (int frames = 0; frames < 600; ++frames) {
            if (!bench::WaitForWorkers())
                return nullptr;
            d->step(kFrame);
            if (screen->RowCount() == kChapters && screen->GetTableView() && !screen->IsRequesting())
                return screen;
        }
        return nullptr;
    }
    gx::Scene* Scene() const { return m_scene; }

private:
    bench::ModuleFolder m_folder;
    gx::NullRenderer m_renderer;
    zrserver::Server m_server;
    gx::Scene* m_scene = nullptr;
    bool m_ok = false;
};

void BM_ChapterListOpen(benchmark::State& state) {
    ChapterStage stage(state);
    if (!stage.ok())
        return;
    for (auto _ : state) {
        StoryChapterLayer* screen = stage.Open();
        if (!screen) {
            state.SkipWithError("the chapter list did not come");
            return;
        }
        state.PauseTiming();
        screen->removeFromParent();
        gx::Director::getInstance()->step(kFrame);
        state.ResumeTiming();
    }
}

void BM_ChapterListScroll(benchmark::State& state) {
    ChapterStage stage(state);
    if (!stage.ok())
        return;
    StoryChapterLayer* screen = stage.Open();
    if (!screen) {
        state.SkipWithError("the chapter list did not come");
        return;
    }
    gx::Director* d = gx::Director::getInstance();
    gx::TouchDispatcher* touches = gx::TouchDispatcher::getInstance();
    // Frame pixels (y down) inside the list, which spans y 292..806.
    constexpr float kStep = 62;
    constexpr int kLegFrames = 40;
    float y = 780;
    touches->queueTouch(gx::TouchPhase::Began, 0, 320, y);
    d->step(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const bool up = (frame / kLegFrames) % 2 == 0;
        y += up ? -kStep : kStep;
        touches->queueTouch(gx::TouchPhase::Moved, 0, 320, y);
        d->step(kFrame);
        ++frame;
    }
    touches->queueTouch(gx::TouchPhase::Ended, 0, 320, y);
    d->step(kFrame);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rows_shown"] = static_cast<double>(screen->GetTableView()->getCellsInUse().size());
}

} // namespace

BENCHMARK(BM_ChapterListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterListScroll);
BENCHMARK_MAIN();
