// One frame of a busy screen drawn by the OpenGL ES 2 back-end at 640x960
// into an off-screen buffer with Mesa's software rasteriser: the whole
// director step (visit, batching, GL calls) and the driver finishing the
// frame. Until the hub screen exists the screen is a stand-in of the same
// make: a full-screen background, a header bar, 40 icons from one sheet, 20
// labels, and 10 rows of a table view each holding a 9-slice button with a
// title. Every picture is a placeholder (no game art ships here). Reported:
// time per frame, draw calls and quads per frame.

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
#include <string>

namespace {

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

gx::Scene* standInHub(ButtonRows* rows) {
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

void BM_HubFrame(benchmark::State& state) {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    std::string error;
    std::unique_ptr<gx::OffscreenGLContext> context = gx::OffscreenGLContext::create(error);
    if (!context) {
        state.SkipWithError(("no off-screen GL context: " + error).c_str());
        return;
    }
    {
        gx::GLRenderer renderer(gx::GLRenderer::Output::Offscreen);
        d->setRenderer(&renderer);
        ButtonRows rows;
        d->runWithScene(standInHub(&rows));
        // Uploads and program builds happen in the first frames.
        for (int i = 0; i < 3; ++i)
            d->step(1.0f / 60);
        glFinish();
        for (auto _ : state) {
            d->step(1.0f / 60);
            glFinish();
        }
        const gx::GLRenderer::FrameStats& stats = renderer.getLastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["quads"] = stats.quads;
        d->reset();
    }
}

} // namespace

BENCHMARK(BM_HubFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
