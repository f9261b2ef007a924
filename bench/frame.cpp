// One frame of the engine (timers, actions, visit) on a busy screen.

#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

struct Busy : gx::Node {
    void tick(float) { ticks++; }
    int ticks = 0;
};

void buildScreen(int nodes, int timed) {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    gx::Scene* scene = gx::Scene::create();
    gx::Node* row = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % 20 == 0) {
            row = gx::Node::create();
            scene->addChild(row);
        }
        auto* n = new Busy();
        n->autorelease();
        n->setPosition(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 10);
        n->setContentSize(gx::Size(30, 10));
        row->addChild(n, i % 3);
        if (i < timed)
            n->schedule(GX_TIMER(Busy::tick), 0.0f);
    }
    d->runWithScene(scene);
    d->step(1.0f / 60);
}

void BM_Frame(benchmark::State& state) {
    buildScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    gx::Director* d = gx::Director::getInstance();
    for (auto _ : state)
        d->step(1.0f / 60);
    d->reset();
}

} // namespace

BENCHMARK(BM_Frame)->Args({500, 50})->Args({10000, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
