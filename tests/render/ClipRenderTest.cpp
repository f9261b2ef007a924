#include "RenderWorld.h"

#include "gx/platform/GLView.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

using gx::Color4B;

constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

// A 200 x 200 view at (100, 100) over a strip that runs past its right and
// top edges, and a green sprite drawn after the view, outside it.
void buildScene(zrtest::RenderWorld& world) {
    gx::ScrollView* view = gx::ScrollView::create(gx::Size(200, 200));
    view->setPosition(100, 100);
    gx::Sprite* strip = gx::Sprite::createWithTexture(zrtest::solidTexture(400, 50, kRed, "strip"));
    strip->setAnchorPoint(gx::Point(0, 0));
    strip->setPosition(0, 20);
    view->getContainer()->addChild(strip);
    gx::Sprite* tall = gx::Sprite::createWithTexture(zrtest::solidTexture(30, 100, kRed, "tall"));
    tall->setAnchorPoint(gx::Point(0, 0));
    tall->setPosition(40, 150);
    view->getContainer()->addChild(tall);
    world.scene->addChild(view);
    gx::Sprite* after = gx::Sprite::createWithTexture(zrtest::solidTexture(20, 20, kGreen, "after"));
    after->setAnchorPoint(gx::Point(0, 0));
    after->setPosition(350, 120);
    world.scene->addChild(after);
}

TEST(Clipping, AScrollViewCutsItsContentAtItsEdgesOnEveryFrameSize) {
    struct Case {
        float frameW, frameH;
    };
    // Same size, half size (edges land on half the pixels), and a taller
    // frame that puts black bands above and below the design area.
    const Case cases[] = {{640, 960}, {320, 480}, {640, 1136}};
    for (const Case& c : cases) {
        zrtest::RenderWorld world;
        ASSERT_TRUE(world.gl.ok());
        gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
        buildScene(world);
        gx::Image frame = world.draw();
        ASSERT_EQ(frame.getWidth(), static_cast<int>(c.frameW));
        const std::string size = std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH));
        // Right edge at x = 300.
        EXPECT_EQ(world.at(frame, 297, 140), kRed) << size;
        EXPECT_EQ(world.at(frame, 303, 140), kBlack) << size;
        // Top edge at y = 300.
        EXPECT_EQ(world.at(frame, 150, 297), kRed) << size;
        EXPECT_EQ(world.at(frame, 150, 303), kBlack) << size;
        // What comes after the view is not clipped by it.
        EXPECT_EQ(world.at(frame, 360, 130), kGreen) << size;
    }
}

TEST(Clipping, ANestedViewIsCutByTheOneAroundIt) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    gx::ScrollView* outer = gx::ScrollView::create(gx::Size(200, 200));
    outer->setPosition(100, 100);
    gx::ScrollView* inner = gx::ScrollView::create(gx::Size(300, 100));
    inner->setPosition(50, 50); // reaches x = 450 in the world, past the outer edge at 300
    gx::LayerColor* fill = gx::LayerColor::create(kRed, 600, 600);
    inner->getContainer()->addChild(fill);
    outer->getContainer()->addChild(inner);
    gx::LayerColor* afterInner = gx::LayerColor::create(kGreen, 40, 40);
    afterInner->setPosition(0, 160); // inside the outer view, above the inner one
    outer->getContainer()->addChild(afterInner);
    world.scene->addChild(outer);
    gx::Image frame = world.draw();
    EXPECT_EQ(world.at(frame, 160, 160), kRed);
    EXPECT_EQ(world.at(frame, 295, 160), kRed);
    EXPECT_EQ(world.at(frame, 305, 160), kBlack); // past the outer view
    EXPECT_EQ(world.at(frame, 160, 255), kBlack); // above the inner view
    EXPECT_EQ(world.at(frame, 120, 280), kGreen); // the outer clip is back in force
    EXPECT_EQ(world.at(frame, 120, 245), kBlack); // left of the inner view
}

} // namespace
