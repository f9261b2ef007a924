// One frame of the engine (timers, actions, visit) on a busy screen: N nodes,
// T of them with a per-frame timer and A of them running an endless chain of
// moves and fades. The reported time is per frame.

#include "gx/actions/FadeTo.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

struct Busy : gx::Node {
    void tick(float) { ticks++; }
    int ticks = 0;
};

// Never ends, and the rounds cross step boundaries at odd times.
gx::Action* endlessChain(int i) {
    float d = 0.2f + static_cast<float>(i % 7) * 0.05f;
    return gx::RepeatForever::create(
        gx::Sequence::create({gx::MoveBy::create(d, gx::Point(12, 4)), gx::FadeTo::create(d * 0.5f, 90),
                              gx::MoveBy::create(d, gx::Point(-12, -4)), gx::FadeTo::create(d * 0.5f, 255)}));
}

// Returns how many nodes run an action.
int buildScreen(int nodes, int timed, int animated) {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    gx::Scene* scene = gx::Scene::create();
    gx::Node* row = nullptr;
    int running = 0;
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
        // Spread over the screen rather than the first rows only.
        if (animated > 0 && i % (nodes / animated) == 0 && i / (nodes / animated) < animated) {
            n->runAction(endlessChain(i));
            running++;
        }
    }
    d->runWithScene(scene);
    d->step(1.0f / 60);
    return running;
}

void BM_Frame(benchmark::State& state) {
    int animated = static_cast<int>(state.range(2));
    int running = buildScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), animated);
    if (running != animated) {
        state.SkipWithError("not every requested action is running");
        return;
    }
    gx::Director* d = gx::Director::getInstance();
    for (auto _ : state)
        d->step(1.0f / 60);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    d->reset();
}

} // namespace

BENCHMARK(BM_Frame)
    ->ArgNames({"nodes", "timers", "actions"})
    ->Args({500, 50, 0})
    ->Args({500, 50, 50})
    ->Args({10000, 2000, 0})
    ->Args({10000, 2000, 2000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
