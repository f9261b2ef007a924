/*
 * Checks that the GL renderer draws the same frame again, pixel for pixel, after its context was
 * destroyed and replaced, and that a screenshot file holds the same pixels as a frame read back.
 * Both tests make a world without a view, then the GL back-end, then call the renderer-init entry
 * with a surface size. The first step comes before addContent, which needs a running scene to add
 * to. After that they step with zero time, so that the clock changes nothing in the pictures
 * compared.
 */
#include "DatabaseWorld.h"
#include "GLSetup.h"

#include "ZRRendererInit.h"

#include "gx/render/GLProgram.h"
#include "gx/render/ShaderCache.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/RenderTexture.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

// A world whose director has no view yet, as at process start, drawn by the
// GL back-end.
struct StartWorld : zrtest::DatabaseWorld {
    // The base constructor has run by now, so this clears whatever view it left with the director.
    StartWorld() : zrtest::DatabaseWorld(false) { gx::Director::getInstance()->setOpenGLView(nullptr); }
    // Runs before the base world is torn down. A GLSetup declared after the world in a test is
    // already gone at this point.
    ~StartWorld() { ZRApplicationEnd(); }
};

// Something of every kind of draw over whatever the game shows.
void addContent(gx::Scene* scene) {
    // Opaque and at order 100, so it hides the game below it. The rest goes in at 101 to lie on
    // top.
    scene->addChild(gx::LayerColor::create(gx::Color4B(30, 60, 90, 255)), 100);
    gx::Sprite* grey = gx::Sprite::createWithTexture(zrtest::solidTexture(40, 40, {255, 0, 0, 255}, "red"));
    grey->setPosition(100, 800);
    grey->setShaderProgram(
        gx::ShaderCache::getInstance()->programForKey(gx::ShaderCache::kPositionTextureGrey));
    scene->addChild(grey, 101);
    gx::Sprite* missing = gx::Sprite::create("ui/missing_button.png");
    missing->setPosition(320, 700);
    scene->addChild(missing, 101);
    gx::Label* label = gx::Label::create("Ver 1.0.0", "gothic.ttf", 28);
    label->setColor(gx::Color3B(103, 204, 0));
    label->setPosition(320, 600);
    scene->addChild(label, 101);
    gx::RenderTexture* rt = gx::RenderTexture::create(80, 40);
    // This picture is filled once, here, and not by later frames. A frame in a new context can
    // match only if the picture's pixels outlive the old one.
    rt->beginWithClear(1, 0.5f, 0, 1);
    gx::Sprite* dot = gx::Sprite::createWithTexture(zrtest::solidTexture(10, 10, {0, 0, 255, 255}, "dot"));
    dot->setPosition(20, 20);
    rt->visitNode(dot);
    rt->end();
    rt->setPosition(320, 450);
    scene->addChild(rt, 101);
    gx::ScrollView* view = gx::ScrollView::create(gx::Size(100, 100));
    view->setPosition(450, 300);
    // Larger than its 100 x 100 view, so there is content past the view's edges for clipping to
    // act on.
    view->getContainer()->addChild(gx::LayerColor::create(gx::Color4B(0, 255, 0, 255), 300, 300));
    scene->addChild(view, 101);
}

TEST(ContextRecreation, ASecondRendererInitRedrawsTheSameFrame) {
    StartWorld world;
    zrtest::GLSetup gl;
    ASSERT_TRUE(gl.ok());
    ZRRendererInit(640, 960);
    world.step();
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    addContent(scene);
    // No time passes between the two frames compared.
    world.step(0);
    gx::Image before = gl.frame();
    ASSERT_FALSE(before.empty());
    // Guards against two frames that are equal but both lack the added content.
    EXPECT_EQ(zrtest::pixelAt(before, 5, 5), gx::Color4B(30, 60, 90, 255));

    // The surface goes and comes back with a new context, and the platform
    // calls the renderer-init entry again.
    ASSERT_TRUE(gl.replaceContext());
    ZRRendererInit(640, 960);
    world.step(0);
    gx::Image after = gl.frame();
    // The loop below uses the first frame's bounds for both images, so the sizes must agree before
    // it runs.
    ASSERT_EQ(after.getWidth(), before.getWidth());
    ASSERT_EQ(after.getHeight(), before.getHeight());
    int differing = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            if (before.pixelAt(x, y) != after.pixelAt(x, y))
                differing++;
    EXPECT_EQ(differing, 0);
    // The second init must keep the running scene, not start over with a new one.
    EXPECT_EQ(gx::Director::getInstance()->getRunningScene(), scene);
}

TEST(ContextRecreation, ScreenshotsHoldTheFrameAsDrawn) {
    StartWorld world;
    zrtest::GLSetup gl;
    ASSERT_TRUE(gl.ok());
    // A frame taller than the design area: black bands above and below.
    ZRRendererInit(640, 1000);
    world.step();
    addContent(gx::Director::getInstance()->getRunningScene());
    world.step(0);
    const std::string path = world.writableDir() + "shot.png";
    std::string error;
    ASSERT_TRUE(gl.renderer().writeScreenshot(path, error)) << error;
    gx::Image shot;
    ASSERT_TRUE(shot.initWithFile(path, gx::PictureSettings::getInstance()->getScrambleKey()));
    gx::Image frame = gl.frame();
    ASSERT_EQ(shot.getWidth(), 640);
    ASSERT_EQ(shot.getHeight(), 1000);
    // Whole buffers are compared, so a flipped or shifted picture fails too. The probes below
    // catch the case where both are wrong in the same way.
    EXPECT_EQ(shot.getData(), frame.getData());
    // The design area is 960 of 1000 rows, which leaves 20 black rows at either end. Points 5 and
    // 995 lie in the bands, while 25 is already inside the picture.
    EXPECT_EQ(zrtest::pixelAt(shot, 5, 5), gx::Color4B(0, 0, 0, 255));
    EXPECT_EQ(zrtest::pixelAt(shot, 5, 25), gx::Color4B(30, 60, 90, 255));
    EXPECT_EQ(zrtest::pixelAt(shot, 5, 995), gx::Color4B(0, 0, 0, 255));
}

} // namespace
