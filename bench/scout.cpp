// The scout's animations on the null back-end, pinned to one core.
//
// BM_ScoutRevealFrame: one frame (the whole director step) while an 11-card
// pull is revealed: the opening film, then the cards flashed one after
// another with their rarity banners, back line and particle bursts (a small
// particle description is written for them). Pulls follow each other; the
// film's frames and the effects are loaded before timing. Reported: time per
// frame (target: under 0.3 ms) and the longest frame seen.
//
// BM_ScoutFilmAsyncLoad: the 58 opening frames (real 320 x 480 PNG files of
// art-like pixels) and the 640 x 960 backdrop loaded in the background while frames run every 1/60 s of
// real time, then the film built and started. Each iteration is one whole
// load from an empty cache; its reported time is the longest frame of the
// main thread in CPU time (target: under 2 ms). The wall-clock longest frame
// is reported beside it.

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "shop/AniGacha.h"
#include "shop/GachaReveal.h"

#include "gx/platform/FileUtils.h"
#include "gx/platform/GLView.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/PngEncoder.h"
#include "gx/texture/TextureCache.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sched.h>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Done : gx::Ref {
    bool done = false;
    void End() { done = true; }
};

// A fresh director at 640 x 960 on the null back-end, writing into a folder
// of its own as the downloaded resource folder.
struct Stage {
    gx::NullRenderer renderer;
    gx::Scene* scene = nullptr;
    std::string dir;

    Stage() {
        dir = (std::filesystem::temp_directory_path() / "zr-bench-scout").string() + "/";
        std::filesystem::create_directories(dir);
        gx::Director* d = gx::Director::getInstance();
        d->reset();
        auto* view = new gx::GLView();
        view->setFrameSize(640, 960);
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
        d->setOpenGLView(view);
        d->setRenderer(&renderer);
        gx::FileUtils::getInstance()->setWritablePath(dir);
        ZRUTIL::g_sWriteDir = dir;
        gx::PictureSettings::getInstance()->setPlaceholderMode(true);
        scene = gx::Scene::create();
        d->runWithScene(scene);
        d->step(kFrame);
    }
    ~Stage() {
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
        ZRUTIL::g_sWriteDir.clear();
    }
};

void WriteParticle(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "<key>maxParticles</key><integer>120</integer>\n<key>duration</key><real>0.8</real>\n"
            "<key>particleLifespan</key><real>1.0</real>\n<key>particleLifespanVariance</key>"
            "<real>0.3</real>\n<key>speed</key><real>120</real>\n<key>speedVariance</key><real>40</real>\n"
            "<key>angleVariance</key><real>360</real>\n<key>startParticleSize</key><real>24</real>\n"
            "<key>finishParticleSize</key><real>4</real>\n<key>textureFileName</key>"
            "<string>spark.png</string>\n</dict>\n</plist>\n",
            f);
        std::fclose(f);
    }
}

// Eleven owned cards, rarities 1..6 over and again, as the recruit result.
void ElevenCards() {
    ZRGameData* data = ZRGameData::GetInst();
    data->ClearSelectCardDatas();
    for (int i = 0; i < GachaReveal::kMaxCards; ++i) {
        auto* card = new ZRCardData();
        card->mc_sq = 1000 + i;
        card->card_affil = "ZAWEI";
        card->card_rarity = 1 + (i + 4) % 6;
        card->card_img = "card_" + std::to_string(2000 + i);
        data->m_pCardList->pushBack(card);
        card->release();
        data->m_pSelectCardDatas[i] = card;
    }
    data->m_nSelectCardCount = GachaReveal::kMaxCards;
}

void BM_ScoutRevealFrame(benchmark::State& state) {
    Stage stage;
    WriteParticle(ZRUTIL::GetResDir(26, GachaReveal::kParticleName));
    ElevenCards();
    Done* done = new Done();
    GachaReveal* reveal = GachaReveal::create(done, GX_CALL(Done::End));
    reveal->setPosition(gx::Point(320, 480));
    stage.scene->addChild(reveal);
    gx::Director* d = gx::Director::getInstance();
    // The first pull loads the film and the effects; it runs untimed.
    reveal->StartAnimation();
    while (!done->done)
        d->step(kFrame);
    auto restart = [&] {
        done->done = false;
        reveal->DisableFilm();
        reveal->ReleaseTextures();
        reveal->StartAnimation();
    };
    restart();
    double longest = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        d->step(kFrame);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        longest = std::max(longest, ms);
        ++frames;
        if (done->done) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["draws_per_frame"] = static_cast<double>(stage.renderer.getDrawList().size());
    done->release();
}

// Smooth gradients with some noise, as real frames compress.
std::vector<uint8_t> ArtLike(int w, int h, int seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    uint32_t s = 12345u + static_cast<uint32_t>(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1103515245u + 12345u;
            const auto noise = static_cast<uint8_t>((s >> 16) & 0x0f);
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x / 2 + seed + noise);
            p[1] = static_cast<uint8_t>(y / 2 + noise);
            p[2] = static_cast<uint8_t>(((x + y) / 4) ^ noise);
            p[3] = 255;
        }
    return px;
}

void BM_ScoutFilmAsyncLoad(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < AniGacha::kFrameCount; ++i) {
        std::string error;
        const std::string path = AniGacha::FramePath(i);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!std::filesystem::exists(path) &&
            !gx::PngEncoder::writeFile(path, ArtLike(320, 480, i), 320, 480, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    {
        std::string error;
        const std::string backdrop = ZRUTIL::GetResDir(0, AniGacha::kBackdrop);
        if (!std::filesystem::exists(backdrop) &&
            !gx::PngEncoder::writeFile(backdrop, ArtLike(640, 960, 99), 640, 960, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    gx::Director* d = gx::Director::getInstance();
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    double longestWall = 0;
    long frames = 0;
    for (auto _ : state) {
        // The last load's pictures are freed before this one is timed.
        cache->removeAllTextures();
        d->step(kFrame);
        Done* loaded = new Done();
        Done* ended = new Done();
        gx::Node* parent = gx::Node::create();
        stage.scene->addChild(parent);
        AniGacha* film = AniGacha::create();
        film->retain();
        double longest = 0;
        auto frameStart = std::chrono::steady_clock::now();
        bool started = false;
        for (int frame = 0; frame < 3000 && !started; ++frame) {
            const bool ask = frame == 0;
            const bool play = loaded->done;
            const double cpu0 = ThreadMs();
            const auto wall0 = std::chrono::steady_clock::now();
            if (ask)
                film->LoadAsyncTexture(loaded, GX_CALL(Done::End));
            if (play) {
                film->Load(parent);
                film->Start(ended, GX_CALL(Done::End));
                started = true;
            }
            d->step(kFrame);
            longest = std::max(longest, ThreadMs() - cpu0);
            longestWall = std::max(
                longestWall,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count());
            ++frames;
            // The rest of the 1/60 s belongs to the loader.
            frameStart += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(frameStart);
        }
        if (!started)
            state.SkipWithError("the frames never arrived");
        state.SetIterationTime(longest / 1e3);
        parent->removeFromParent();
        film->release();
        loaded->release();
        ended->release();
    }
    state.counters["longest_wall_ms"] = longestWall;
    state.counters["frames_per_load"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_ScoutRevealFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScoutFilmAsyncLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // One core for the main thread and the loader alike.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &cpus)) {
                CPU_ZERO(&cpus);
                CPU_SET(c, &cpus);
                sched_setaffinity(0, sizeof cpus, &cpus);
                break;
            }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
