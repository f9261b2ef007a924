// One frame of a list being dragged: a 100-row table view (rows of 600 x 60
// in a 600-point view, each with a 9-slice background, a caption and a
// button) under a finger that moves one row and a bit per frame, so that a
// row leaves, goes to the free queue and comes back as another row every
// frame. The frame is the whole director step: the touch, the layout of the
// rows, the visit and the recorded draw list. The reported time is per frame.

#include "gx/input/TouchDispatcher.h"
#include "gx/platform/GLView.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TableView.h"
#include "gx/ui/TableViewDataSource.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr float kRow = 60;
constexpr float kStep = 61;    // finger movement per frame
constexpr int kLegFrames = 80; // then the finger turns back

struct Row : gx::TableViewCell {
    gx::Label* caption = nullptr;
    gx::ControlButton* button = nullptr;
};

struct Rows : gx::Ref, gx::TableViewDataSource {
    size_t cellCount(gx::TableView*) override { return 100; }
    gx::Size cellSize(gx::TableView*) override { return gx::Size(600, kRow); }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override {
        auto* row = static_cast<Row*>(table->dequeueCell());
        if (row) {
            ++reused;
        } else {
            row = new Row();
            row->autorelease();
            gx::Scale9Sprite* bg = gx::Scale9Sprite::create("row_bg.png");
            bg->setPreferredSize(gx::Size(600, kRow - 4));
            bg->setPosition(300, kRow / 2);
            row->addChild(bg);
            row->caption = gx::Label::create("", "gothic.ttf", 24);
            row->caption->setPosition(200, kRow / 2);
            row->addChild(row->caption);
            row->button = gx::ControlButton::create(gx::Scale9Sprite::create("button.png"));
            row->button->setPreferredSize(gx::Size(120, 44));
            row->button->setPosition(520, kRow / 2);
            row->button->setTouchPriority(-2);
            row->addChild(row->button);
        }
        row->caption->setString("Row " + std::to_string(idx));
        row->button->setTag(static_cast<int>(idx));
        return row;
    }
    long reused = 0;
};

void BM_TableViewDrag(benchmark::State& state) {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    gx::NullRenderer renderer;
    d->setRenderer(&renderer);

    Rows rows;
    gx::Scene* scene = gx::Scene::create();
    gx::TableView* table = gx::TableView::create(&rows, gx::Size(600, 600));
    table->setPosition(20, 180);
    table->setTouchPriority(1);
    scene->addChild(table);
    d->runWithScene(scene);
    d->step(1.0f / 60);

    gx::TouchDispatcher* touches = gx::TouchDispatcher::getInstance();
    // Frame pixels: y grows downwards, so a finger going up has a falling y.
    float y = 700;
    touches->queueTouch(gx::TouchPhase::Began, 0, 320, y);
    d->step(1.0f / 60);
    long frame = 0;
    for (auto _ : state) {
        bool up = (frame / kLegFrames) % 2 == 0;
        y += up ? -kStep : kStep;
        touches->queueTouch(gx::TouchPhase::Moved, 0, 320, y);
        d->step(1.0f / 60);
        ++frame;
    }
    if (rows.reused < frame / 2)
        state.SkipWithError("rows were not reused while dragging");
    touches->queueTouch(gx::TouchPhase::Ended, 0, 320, y);
    d->step(1.0f / 60);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["reused/frame"] = static_cast<double>(rows.reused) / static_cast<double>(frame);
    d->reset();
}

} // namespace

BENCHMARK(BM_TableViewDrag);
BENCHMARK_MAIN();
