/*
 * Checks off-screen drawing by reading back the commands a null renderer records. Nodes visited
 * between begin and end become quads framed by a pass-begin and a pass-end for the target texture.
 * Those commands wait in the between-frames list until a step puts them ahead of the frame's own
 * drawing. Calls made out of order are logged and record nothing, and sizes outside the limits
 * give a null texture.
 */
#include "LogCapture.h"
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/RenderTexture.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// A world with a recording renderer, a running scene and a 16 x 16 picture. The search path lets
// tests load the picture by its bare name.
struct TargetWorld : zrtest::World {
    TargetWorld() {
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        zrtest::writeSolidPng(writableDir(), "a16.png", 16, 16);
        gx::Director::getInstance()->setRenderer(&renderer);
        scene = runScene();
    }
    gx::NullRenderer renderer;
    gx::Scene* scene = nullptr;
};

TEST(RenderTexture, APassIsRecordedWithWhatWasDrawnIntoIt) {
    TargetWorld world;
    gx::RenderTexture* rt = gx::RenderTexture::create(40, 30);
    ASSERT_NE(rt, nullptr);
    rt->setPosition(100, 200);
    world.scene->addChild(rt);
    const std::string target = rt->getTexture()->getName();
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());

    // The sprite lives in a scaled frame elsewhere; only its own placement counts.
    gx::Node* frame = gx::Node::create();
    frame->setScale(3);
    frame->setPosition(500, 500);
    world.scene->addChild(frame);
    gx::Sprite* icon = gx::Sprite::create("a16.png");
    frame->addChild(icon);
    icon->setBlendFunc(gx::BlendFunc::additive());

    rt->beginWithClear(0, 0, 0, 0.5f);
    EXPECT_TRUE(rt->isDrawing());
    // An outline: the same picture drawn around a point, as labels get theirs.
    for (int a = 0; a < 360; a += 90) {
        float rad = static_cast<float>(a) * 3.14159265f / 180;
        // The angles 0, 90, 180 and 270 shift the centre (20, 15) by 2 up, right, down and left.
        // Half the picture's 16 points comes off for the corner, so the first quad starts at (20 -
        // 8, 17 - 8) = (12, 9).
        icon->setPosition(20 + 2 * std::sin(rad), 15 + 2 * std::cos(rad));
        rt->visitNode(icon);
    }
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    // Moving the icon after the pass shows that the recorded quads keep the placement they had
    // when visited.
    icon->setPosition(0, 0);
    world.step();

    const gx::DrawList& list = world.renderer.getDrawList();
    // One begin, four quads and one end make six commands, and the frame must add at least one
    // more.
    ASSERT_GE(list.size(), 7u) << world.renderer.dump();
    EXPECT_EQ(list[0].describe(), "pass-begin tex=" + target + " size=[40, 30] clear=rgba(0,0,0,0.5)");
    const char* rects[] = {"[12, 9, 16, 16]", "[14, 7, 16, 16]", "[12, 5, 16, 16]", "[10, 7, 16, 16]"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[1 + i].describe(),
                  std::string("quad Sprite tex=a16.png rect=") + rects[i] +
                      " uv=(0,0)-(1,1) color=rgb(255,255,255) opacity=255 blend=additive")
            << i;
    }
    EXPECT_EQ(list[5].describe(), "pass-end tex=" + target);
    // Then the frame itself: the render texture's picture, centred on its position.
    auto shown = list.withTexture(target);
    ASSERT_EQ(shown.size(), 3u); // begin, end, and the sprite showing it
    const gx::DrawCommand* picture = shown[2];
    EXPECT_EQ(picture->kind, gx::DrawCommand::Kind::Quad);
    // The 40 x 30 picture centred on (100, 200) starts at (100 - 20, 200 - 15) = (80, 185).
    EXPECT_EQ(picture->worldRect(), gx::Rect(80, 185, 40, 30));

    // The next frame has no pass of its own.
    world.step();
    // A pass belongs to the one frame that follows it, so the second step must not replay it.
    EXPECT_NE(world.renderer.getDrawList()[0].kind, gx::DrawCommand::Kind::PassBegin);
}

TEST(RenderTexture, BeginWithoutClearClearAloneAndMisuse) {
    TargetWorld world;
    gx::RenderTexture* rt = gx::RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    gx::Sprite* icon = gx::Sprite::create("a16.png");
    zrtest::LogCapture log;

    rt->visitNode(icon); // outside a pass
    EXPECT_TRUE(log.contains("outside"));
    rt->begin();
    rt->begin(); // already drawing
    EXPECT_TRUE(log.contains("already drawing"));
    rt->end();
    rt->end(); // nothing to end
    rt->clear(1, 0, 0, 1);
    // No step has run, so everything recorded is still here. The first begin and end give two
    // commands and clear gives a begin and end of its own. The stray visit, the second begin and
    // the second end add none, which leaves four.
    const gx::DrawList& between = world.renderer.getBetweenFrames();
    ASSERT_EQ(between.size(), 4u) << between.dump();
    const std::string target = rt->getTexture()->getName();
    EXPECT_EQ(between[0].describe(), "pass-begin tex=" + target + " size=[8, 8]");
    EXPECT_EQ(between[1].describe(), "pass-end tex=" + target);
    EXPECT_EQ(between[2].describe(), "pass-begin tex=" + target + " size=[8, 8] clear=rgba(1,0,0,1)");
    EXPECT_EQ(between[3].kind, gx::DrawCommand::Kind::PassEnd);
}

TEST(RenderTexture, SizesOutsideTheLimitsGiveNothing) {
    TargetWorld world;
    struct Case {
        // 4096 is the largest side accepted and 1 the smallest, so 4097, 0 and -1 are refused.
        int w, h;
        bool made;
    } cases[] = {{1, 1, true}, {0, 10, false}, {10, -1, false}, {4096, 16, true}, {4097, 16, false}};
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier refusal's log line from satisfying a later
        // one.
        zrtest::LogCapture log;
        gx::RenderTexture* rt = gx::RenderTexture::create(c.w, c.h);
        EXPECT_EQ(rt != nullptr, c.made) << c.w << "x" << c.h;
        if (rt) {
            EXPECT_EQ(rt->getContentSize(), gx::Size(static_cast<float>(c.w), static_cast<float>(c.h)));
            // Headless the picture stays transparent.
            EXPECT_EQ(rt->getTexture()->pixelAt(0, 0), 0u);
        } else {
            EXPECT_FALSE(log.lines().empty());
        }
    }
}

} // namespace
