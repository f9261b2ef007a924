// One frame drawn by the OpenGL ES 2 back-end at 640x960 into an off-screen
// buffer with Mesa's software rasteriser: the whole director step (visit,
// batching, GL calls) and the driver finishing the frame. Every picture is a
// placeholder (no game art ships here). Reported: time per frame, draw calls
// and quads per frame (targets for the hub: under 8 ms, fewer than 40 draw
// calls).
//
// BM_HubFrame is the real hub (gsSelectOffice: the top bar, the bottom bar
// with its news ticker running, the town select page) of the veteran, whose
// game data comes from the login against the stand-in server, with the
// arrival over (no attendance popup or banner up). BM_BusyScreenFrame is a
// screen of the same make built from engine parts alone: a full-screen
// background, a header bar, 40 icons from one sheet, 20 labels, and 10 rows
// of a table view each holding a 9-slice button with a title.

#include "ModuleFolder.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/gsSelectOffice.h"
#include "town/layerEventOneTimePopup.h"
#include "town/objMainButton5.h"
#include "ui/ZRSLayer.h"
#include "ui/ZR_Default.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/SilentAudioBackend.h"
#include "gx/platform/FileUtils.h"
#include "gx/platform/GLView.h"
#include "gx/render/gl/GLRenderer.h"
#include "gx/render/gl/OffscreenGLContext.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/scene/SpriteBatchNode.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TableView.h"
#include "gx/ui/TableViewDataSource.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr float kFrame = 1.0f / 60;

struct ButtonRows : gx::Ref, gx::TableViewDataSource {
    size_t cellCount(gx::TableView*) override { return 10; }
    gx::Size cellSize(gx::TableView*) override { return gx::Size(600, 40); }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override {
        gx::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = new gx::TableViewCell();
            cell->autorelease();
            gx::ControlButton* button = gx::ControlButton::create(
                gx::Label::create("Menu " + std::to_string(idx + 1), "gothic.ttf", 22),
                gx::Scale9Sprite::create("ui/btn_base.png", gx::Rect(), gx::Rect(12, 12, 40, 20)));
            button->setPreferredSize(gx::Size(560, 36));
            button->setPosition(300, 20);
            cell->addChild(button);
        }
        return cell;
    }
};

gx::Scene* busyScreen(ButtonRows* rows) {
    gx::Scene* scene = gx::Scene::create();
    gx::Sprite* bg = gx::Sprite::create("bg/hub_back.png", gx::Rect(0, 0, 640, 960));
    bg->setPosition(320, 480);
    scene->addChild(bg);
    gx::Scale9Sprite* header =
        gx::Scale9Sprite::create("ui/top_bar.png", gx::Rect(), gx::Rect(20, 20, 24, 24));
    header->setPreferredSize(gx::Size(640, 110));
    header->setPosition(320, 905);
    scene->addChild(header);

    gx::Texture2D* sheet =
        gx::TextureCache::getInstance()->placeholderFor("ui/icons.png", gx::Size(512, 512));
    gx::SpriteBatchNode* icons = gx::SpriteBatchNode::createWithTexture(sheet, 40);
    for (int i = 0; i < 40; ++i) {
        gx::Rect cell(static_cast<float>((i % 8) * 64), static_cast<float>((i / 8) * 64), 64, 64);
        gx::Sprite* icon = gx::Sprite::createWithSpriteFrame(gx::SpriteFrame::createWithTexture(sheet, cell));
        icon->setPosition(static_cast<float>(40 + (i % 10) * 62), static_cast<float>(800 - (i / 10) * 66));
        icons->addChild(icon);
    }
    scene->addChild(icons);

    for (int i = 0; i < 20; ++i) {
        gx::Label* label = gx::Label::create("Status " + std::to_string(i + 1), "gothic.ttf", 18);
        label->setPosition(static_cast<float>(85 + (i % 4) * 156), static_cast<float>(540 - (i / 4) * 26));
        scene->addChild(label);
    }

    gx::TableView* table = gx::TableView::create(rows, gx::Size(600, 400));
    table->setPosition(20, 10);
    scene->addChild(table);
    table->reloadData();
    return scene;
}

// A fresh director at 640x960 drawing through the GL back-end off-screen.
class GLStage {
public:
    explicit GLStage(benchmark::State& state) {
        gx::Director* d = gx::Director::getInstance();
        d->reset();
        auto* view = new gx::GLView();
        view->setFrameSize(640, 960);
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
        d->setOpenGLView(view);
        gx::PictureSettings::getInstance()->setPlaceholderMode(true);
        std::string error;
        m_context = gx::OffscreenGLContext::create(error);
        if (!m_context) {
            state.SkipWithError(("no off-screen GL context: " + error).c_str());
            return;
        }
        m_renderer = std::make_unique<gx::GLRenderer>(gx::GLRenderer::Output::Offscreen);
        d->setRenderer(m_renderer.get());
    }
    ~GLStage() {
        gx::Director::getInstance()->reset();
        m_renderer.reset();
        m_context.reset();
    }
    bool ok() const { return m_renderer != nullptr; }

    // Frames until the first uploads and program builds are done, then the timed ones.
    void run(benchmark::State& state) {
        gx::Director* d = gx::Director::getInstance();
        for (int i = 0; i < 3; ++i)
            d->step(kFrame);
        glFinish();
        for (auto _ : state) {
            d->step(kFrame);
            glFinish();
        }
        const gx::GLRenderer::FrameStats& stats = m_renderer->getLastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["quads"] = stats.quads;
    }

private:
    std::unique_ptr<gx::OffscreenGLContext> m_context;
    std::unique_ptr<gx::GLRenderer> m_renderer;
};

void BM_BusyScreenFrame(benchmark::State& state) {
    GLStage stage(state);
    if (!stage.ok())
        return;
    ButtonRows rows;
    gx::Director::getInstance()->runWithScene(busyScreen(&rows));
    stage.run(state);
}

// What the start-up and the title leave behind for the hub: the databases
// installed in a folder of its own, the title's font table, the ratio
// helper, a request client and an effect player, the veteran logged in
// against the stand-in server. Everything is put back at the end.
class VeteranDevice {
public:
    bool start(std::string& why) {
        if (!m_folder.Install("bench-render", why))
            return false;
        gx::FileUtils::getInstance()->addSearchPath(ZR_RESOURCE_DIR);
        RVP::SetRatio();
        gx::AudioEngine::getInstance()->setBackendFactory(
            [] { return std::make_unique<gx::SilentAudioBackend>(); });

        if (!zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), m_server, &why))
            return false;
        if (!m_server.start()) {
            why = "the stand-in server did not start";
            return false;
        }
        g_strDomain = m_server.baseUrl();
        sCookieFile = m_folder.Dir() + "zrcookie.txt";
        g_pAPICall = ZRRequestAPI::Create();
        g_pAPICall->retain();
        g_pSoundEffect = new SoundEffect();

        ZRGameData* data = ZRGameData::GetInst();
        data->m_eLanguage = 2;
        data->m_UserLocal.user_udid = "guest.veteran-0001";
        if (!data->Receive_Login()) {
            why = "the veteran's login failed";
            return false;
        }
        // The arrival is over: attendance taken, the notice and the banner seen.
        data->m_vecRewardTable.clear();
        data->m_vecReward.clear();
        data->m_pPopupInfo.reset();
        gsSelectOffice::s_bOpenTopNotice = true;
        layerEventOneTimePopup::m_bIsLobbyOpened = true;
        ZRSLayer::gBeforeBgmOn = false;
        return true;
    }

    ~VeteranDevice() {
        gx::Director::getInstance()->reset();
        bench::WaitForWorkers();
        if (g_pAPICall) {
            g_pAPICall->release();
            g_pAPICall = nullptr;
        }
        if (g_pSoundEffect) {
            g_pSoundEffect->release();
            g_pSoundEffect = nullptr;
        }
        ZRGameData::Release();
        m_server.stop();
        gsSelectOffice::s_bOpenTopNotice = false;
        layerEventOneTimePopup::m_bIsLobbyOpened = false;
        objMainButton5::s_nSendCnt = 0;
    }

    // Frames (the clock standing while a request is out) until the hub's
    // first requests are answered and its ticker's message scrolls.
    static bool Settle() {
        gx::Director* d = gx::Director::getInstance();
        for (int frames = 0; frames < 600; ++frames) {
            if (!bench::WaitForWorkers())
                return false;
            d->step(kFrame);
            if (g_pObjMainButton5 && g_pObjMainButton5->IsTickerRunning() && ZRNetwork::workerCount() == 0)
                break;
        }
        if (!g_pObjMainButton5 || !g_pObjMainButton5->IsTickerRunning())
            return false;
        // Past the ticker's pause at the edge: its message is on the bar.
        for (int frames = 0; frames < 120; ++frames)
            d->step(kFrame);
        return true;
    }

private:
    bench::ModuleFolder m_folder;
    zrserver::Server m_server;
};

void BM_HubFrame(benchmark::State& state) {
    GLStage stage(state);
    if (!stage.ok())
        return;
    VeteranDevice device;
    std::string why;
    if (!device.start(why)) {
        state.SkipWithError(("the hub cannot be reached: " + why).c_str());
        return;
    }
    gx::Director* d = gx::Director::getInstance();
    d->runWithScene(gsSelectOffice::scene());
    if (!g_pSelectOffice || !VeteranDevice::Settle()) {
        state.SkipWithError("the hub did not settle (no hub, or its ticker never ran)");
        return;
    }
    stage.run(state);
}

} // namespace

BENCHMARK(BM_HubFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
