// One frame of the game friend list being scrolled: 500 friends in the
// list's table (rows of 600 x 120 in a 600 x 472 view), a finger dragging it
// one row and a bit per frame, every row's gift countdown refreshed each
// frame as the screen does, and the Facebook pictures of one friend in five
// arriving meanwhile: the picture cache asks a stand-in Graph API on
// 127.0.0.1 for each and saves it on a downloader's thread, and the rows
// take the pictures as they come. The process keeps to one core, the
// stand-in and the downloads included, and the frames come 60 a second
// (ten seconds of them); each is timed alone: the whole director step on
// the null back-end plus the countdowns. "pictures" counts those that
// arrived during the run.

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRFacebookSettings.h"
#include "social/ST_ZRFriend.h"
#include "social/listFriendInfoZR.h"

#include "gx/input/TouchDispatcher.h"
#include "gx/net/HttpClient.h"
#include "gx/platform/GLView.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"

#include <zrserver/GraphRoutes.h>
#include <zrserver/Server.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFriends = 500;
constexpr int kFacebookEvery = 5;
constexpr float kStep = 125;    // finger movement per frame, a row and a bit
constexpr int kLegFrames = 120; // then the finger turns back

std::string Picture() {
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/server/scenarios/veteran-pictures/100200501.png",
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

size_t PicturesArrived() {
    size_t n = 0;
    for (const auto& [id, entry] : FacebookInterface::s_UserList)
        n += !entry.path.empty();
    return n;
}

void BM_FriendListScroll(benchmark::State& state) {
    // One core for everything: the frames, the stand-in, the downloads.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zr-bench-friends";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sns");
    ZRUTIL::g_sSNSPicDir = (dir / "sns").string() + "/";

    zrserver::Server server;
    zrserver::GraphSetup graph;
    const std::string picture = Picture();
    for (int i = 0; i < kFriends; i += kFacebookEvery) {
        const std::string id = std::to_string(5000000 + i);
        graph.users.emplace_back(id, "", "/pics/" + id + ".png");
        server.addFile("/pics/" + id + ".png", picture, "image/png");
    }
    zrserver::addGraphRoutes(server, graph);
    server.start();
    g_FacebookSettings.m_strGraphURL = server.baseUrl() + "/graph/";

    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    // The lists place their tables from the window's centre.
    RVP::SetRatio();
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    gx::NullRenderer renderer;
    d->setRenderer(&renderer);
    ZRGameData* data = ZRGameData::GetInst();
    const long now = data->m_GlobalTimer.NowTime();

    auto* list = new listFriendInfoZR(nullptr);
    for (int i = 0; i < kFriends; ++i) {
        const std::string key =
            i % kFacebookEvery == 0 ? "fbook." + std::to_string(5000000 + i) : "guest.b" + std::to_string(i);
        // Half of them counting down to their next gift.
        const long gift = i % 2 ? now - 3600 * (i % 23) : now - 2 * 86400;
        list->AddFriend(new ST_ZRFriend(nullptr, 7000 + i, "Friend " + std::to_string(i), 10 + i % 50,
                                        now - 600 * i, gift, 0, key, i % 37 == 0),
                        false);
    }
    gx::Scene* scene = gx::Scene::create();
    d->runWithScene(scene);
    list->CreateTableView(scene, 0, -55, gx::Size(600, 472), gx::Size(600, 120));
    d->step(kFrame);

    gx::TouchDispatcher* touches = gx::TouchDispatcher::getInstance();
    float y = 700;
    touches->queueTouch(gx::TouchPhase::Began, 0, 320, y);
    d->step(kFrame);
    const size_t before = PicturesArrived();
    long frame = 0;
    // At 60 frames a second: the time between two frames is the stand-in's
    // and the downloads' (on the one core); only the frames are timed.
    auto slot = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool up = (frame / kLegFrames) % 2 == 0;
        y += up ? -kStep : kStep;
        touches->queueTouch(gx::TouchPhase::Moved, 0, 320, y);
        d->step(kFrame);
        list->UpdateTimer();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frame;
        slot += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(slot);
    }
    touches->queueTouch(gx::TouchPhase::Ended, 0, 320, y);
    d->step(kFrame);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pictures"] = static_cast<double>(PicturesArrived() - before);

    list->Detach();
    list->release();
    d->reset();
    FacebookInterface::Reset();
    gx::HttpClient::destroyInstance();
    server.stop();
    ZRGameData::Release();
    std::filesystem::remove_all(dir);
}

} // namespace

// Ten seconds of frames.
BENCHMARK(BM_FriendListScroll)->Iterations(600)->UseManualTime();
BENCHMARK_MAIN();
