// zr-host: until the game's own scenes run here, a headless engine demo:
// a scene with timers, run for a few seconds of virtual time.

#include "gx/core/Log.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class DemoLayer : public gx::Layer {
public:
    static DemoLayer* create() {
        auto* l = new DemoLayer();
        l->init();
        l->autorelease();
        return l;
    }
    void onEnter() override {
        gx::Layer::onEnter();
        schedule(GX_TIMER(DemoLayer::tick), 1.0f);
        scheduleUpdate();
    }
    void tick(float dt) { gx::log("demo: tick %d after %.3f s", ++m_ticks, dt); }
    void update(float) override { m_frames++; }
    int frames() const { return m_frames; }

private:
    int m_ticks = 0;
    int m_frames = 0;
};

} // namespace

int main(int argc, char** argv) {
    float seconds = 3.0f;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = static_cast<float>(std::atof(argv[++i]));

    gx::Director* director = gx::Director::getInstance();
    auto* view = new gx::GLView();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    director->setOpenGLView(view);
    // No game art ships with the sources: missing pictures become placeholders.
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);

    gx::Scene* scene = gx::Scene::create();
    DemoLayer* layer = DemoLayer::create();
    scene->addChild(layer);
    director->runWithScene(scene);

    const float frame = 1.0f / 60;
    int frames = static_cast<int>(seconds / frame);
    for (int i = 0; i < frames; ++i)
        director->step(frame);
    std::printf("zr-host: ran %d frames (%.2f s of virtual time), layer updated %d times\n", frames,
                director->getTotalTime(), layer->frames());
    director->end();
    director->step(frame);
    return 0;
}
