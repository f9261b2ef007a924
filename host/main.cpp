// zr-host: until the game's own scenes run here, a headless engine demo:
// a scene with timers and a couple of actions, run for a few seconds of
// virtual time.

#include "gx/actions/CallFunc.h"
#include "gx/actions/CallFuncN.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/RotateBy.h"
#include "gx/actions/Sequence.h"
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
        gx::Node* card = gx::Node::create();
        card->setPosition(320, 0);
        addChild(card);
        card->runAction(gx::Sequence::create(
            {gx::EaseOut::create(gx::MoveTo::create(1.0f, gx::Point(320, 480)), 3),
             gx::CallFuncN::create(this, GX_CALLN(DemoLayer::arrived)), gx::FadeOut::create(0.5f),
             gx::CallFunc::create(this, GX_CALL(DemoLayer::faded))}));
        card->runAction(gx::RepeatForever::create(gx::RotateBy::create(1.0f, 180)));
    }
    void tick(float dt) { gx::log("demo: tick %d after %.3f s", ++m_ticks, dt); }
    void arrived(gx::Node* card) {
        gx::log("demo: card arrived at (%.0f, %.0f)", card->getPositionX(), card->getPositionY());
    }
    void faded() { gx::log("demo: card faded out"); }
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
