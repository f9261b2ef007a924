// The host's PNG of every screen reached, drawn off-screen: a screen that
// comes in under a fade is shot once it settled after the fade, a box that leaves
// before its PNG was due is shot as it looked, what remains after it left is
// a screen of its own, and a change that shows nothing new gets no PNG.

#include "Screenshots.h"
#include "ScreenLog.h"
#include "World.h"

#include "gx/render/gl/GLRenderer.h"
#include "gx/render/gl/OffscreenGLContext.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/TransitionFade.h"
#include "gx/texture/Image.h"
#include "gx/texture/PictureSettings.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

gx::LayerColor* colourLayer(const char* name, const gx::Color4B& colour) {
    gx::LayerColor* layer = gx::LayerColor::create(colour);
    layer->setName(name);
    return layer;
}

gx::Scene* sceneWith(gx::Node* layer) {
    gx::Scene* scene = gx::Scene::create();
    scene->addChild(layer);
    return scene;
}

struct Shot {
    std::string file;
    std::string line;
};

TEST(Screenshots, EachScreenIsShotOnceSettledAndAsItLooked) {
    zrtest::World world;
    std::string why;
    std::unique_ptr<gx::OffscreenGLContext> context = gx::OffscreenGLContext::create(why);
    ASSERT_NE(context, nullptr) << why;
    const std::string folder = world.writableDir() + "shots";
    {
        gx::GLRenderer renderer(gx::GLRenderer::Output::Offscreen);
        gx::Director* d = gx::Director::getInstance();
        d->setRenderer(&renderer);
        ScreenLog log(true);
        Screenshots shots({"", -1, folder, 0.5f}, &renderer);
        size_t seen = 0;
        auto run = [&](float seconds) {
            for (int i = 0; i * zrtest::World::kFrame < seconds; ++i) {
                d->step(zrtest::World::kFrame);
                log.afterFrame();
                std::vector<std::string> fresh(log.lines().begin() + static_cast<long>(seen),
                                               log.lines().end());
                seen = log.lines().size();
                shots.afterFrame(d->getTotalTime(), fresh);
            }
        };

        d->runWithScene(sceneWith(colourLayer("Red", gx::Color4B(200, 0, 0, 255))));
        run(1);
        gx::LayerColor* green = colourLayer("Green", gx::Color4B(0, 200, 0, 255));
        d->replaceScene(gx::TransitionFade::create(1, sceneWith(green)));
        // Settling counts from the fade's end: what the screen does then is in its PNG.
        run(1.2f);
        green->setColor(gx::Color3B(0, 150, 0));
        run(0.6f);
        // A box that is gone before its PNG was due.
        gx::LayerColor* blue = colourLayer("Blue", gx::Color4B(0, 0, 200, 255));
        green->addChild(blue);
        run(0.1f);
        blue->removeFromParent();
        run(1);
        // A screen that draws nothing.
        gx::Layer* empty = gx::Layer::create();
        empty->setName("Empty");
        green->addChild(empty);
        run(1);
        shots.finish();
        EXPECT_FALSE(shots.failed());
        d->reset();
    }

    std::vector<Shot> listed;
    std::ifstream index(folder + "/screens.txt");
    for (std::string line; std::getline(index, line);)
        listed.push_back({line.substr(0, line.find('\t')), line.substr(line.find('\t') + 1)});
    struct Want {
        const char* file;
        const char* line;
        gx::Color4B centre;
    };
    const Want wanted[] = {
        {"01-Red.png", "+ Red", gx::Color4B(200, 0, 0, 255)},
        // Not the black middle of the fade, nor the mix of its end.
        {"02-Green.png", "+ Green", gx::Color4B(0, 150, 0, 255)},
        {"03-Green+Blue.png", "+ Blue (in Green)", gx::Color4B(0, 0, 200, 255)},
        {"04-Green.png", "- Blue (in Green)", gx::Color4B(0, 150, 0, 255)},
    };
    ASSERT_EQ(listed.size(), std::size(wanted));
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(wanted[i].file);
        EXPECT_EQ(listed[i].file, wanted[i].file);
        EXPECT_NE(listed[i].line.find(wanted[i].line), std::string::npos) << listed[i].line;
        gx::Image png;
        ASSERT_TRUE(png.initWithFile(folder + "/" + listed[i].file,
                                     gx::PictureSettings::getInstance()->getScrambleKey()));
        const uint32_t p = png.pixelAt(320, 480);
        const gx::Color4B c(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16),
                            static_cast<uint8_t>(p >> 8), 255);
        const gx::Color4B& w = wanted[i].centre;
        EXPECT_TRUE(std::abs(c.r - w.r) <= 2 && std::abs(c.g - w.g) <= 2 && std::abs(c.b - w.b) <= 2)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

} // namespace
