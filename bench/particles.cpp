// One frame of a busy particle system: the scheduler's update of N live
// particles (emission keeps the count full) and the visit that hands their
// quads to the null renderer, which records every one. Reported per frame.

#include "gx/platform/GLView.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Scene.h"
#include "gx/texture/Texture2D.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

// Builds a scene around one particle system, warms it up, and hands it to the benchmark, which
// then times fixed 1/60 s steps and counts the quads recorded in each. The warm-up happens here,
// outside the timed loop, so the first timed frame already sees a full system. The scene is run
// before the warm-up steps so that they reach the particles.
gx::ParticleSystem* buildSystem(unsigned count) {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    // A fixed seed gives the same random sequence on each run, so timings can be compared.
    srand48(7);
    gx::Scene* scene = gx::Scene::create();
    gx::ParticleSystem* p = gx::ParticleSystem::createWithTotalParticles(count);
    // A firework's settings, running for ever so the count stays full.
    p->setLife(2.0f);
    p->setLifeVariance(1.0f);
    // For 500 particles this is 500 a second. With a mean life of 2 s that would sustain about
    // 1000, twice the limit, so free places are refilled quickly.
    p->setEmissionRate(static_cast<float>(count) / 1.0f);
    p->setGravity(gx::Point(0, -50));
    p->setSpeed(70);
    p->setSpeedVariance(50);
    p->setRadialAccel(-10);
    p->setAngle(90);
    p->setAngleVariance(360);
    p->setStartSize(20);
    p->setStartSizeVariance(10);
    p->setStartSpinVariance(90);
    p->setEndSpinVariance(90);
    p->setStartColor(gx::Color4F(0.9f, 0.9f, 0.3f, 1));
    p->setStartColorVariance(gx::Color4F(0.4f, 0.4f, 0.3f, 0));
    p->setEndColor(gx::Color4F(0, 0, 0, 1));
    p->setBlendAdditive(true);
    std::vector<uint8_t> white(16 * 16 * 4, 255);
    p->setTexture(
        gx::Texture2D::createWithData(white.data(), gx::PixelFormat::RGBA8888, 16, 16, "stars.png"));
    p->setPosition(320, 480);
    scene->addChild(p);
    d->runWithScene(scene);
    // 180 steps are 3 s, the longest life (2 + 1), so the first particles have had time to die and
    // be replaced.
    for (int i = 0; i < 180; ++i)
        d->step(1.0f / 60);
    return p;
}

void BM_ParticleFrame(benchmark::State& state) {
    auto count = static_cast<unsigned>(state.range(0));
    gx::NullRenderer renderer;
    gx::Director::getInstance()->setRenderer(&renderer);
    gx::ParticleSystem* p = buildSystem(count);
    // Set again because buildSystem resets the director after the first call.
    gx::Director::getInstance()->setRenderer(&renderer);
    // Multiplies before dividing to keep integer precision: 500 needs at least 450 live particles,
    // 2000 needs 1800.
    if (p->getParticleCount() < count * 9 / 10) {
        state.SkipWithError("the system did not fill up");
        return;
    }
    gx::Director* d = gx::Director::getInstance();
    size_t drawn = 0;
    for (auto _ : state) {
        d->step(1.0f / 60);
        drawn += renderer.getDrawList().size();
    }
    state.counters["quads"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
    // The renderer is a local, so the director must let go of it before this function returns.
    d->setRenderer(nullptr);
    d->reset();
}

} // namespace

BENCHMARK(BM_ParticleFrame)->ArgName("particles")->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
