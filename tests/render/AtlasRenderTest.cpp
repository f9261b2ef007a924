/*
 * Draws many small pictures and labels through the real renderer and checks two things: how few
 * draw calls they take when they share atlas pages, and that each picture still shows its own
 * pixels. Each test builds a RenderWorld, fills its scene with solid-colour sprites, draws a frame
 * and reads pixels back at places computed from the sprite positions. The colour comes from the
 * sprite's number, so a pixel taken from the wrong place in a page shows up as another sprite's
 * colour.
 */
#include "RenderWorld.h"

#include "gx/render/ShaderCache.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using gx::Color4B;

// Steps each channel by its own stride so that neighbouring numbers look clearly different: number
// 3 gives (151, 243, 179). No channel falls below 20, so no colour is black.
Color4B colourNo(int i) {
    return Color4B(static_cast<uint8_t>(40 + (i * 37) % 200), static_cast<uint8_t>(30 + (i * 71) % 220),
                   static_cast<uint8_t>(20 + (i * 53) % 230), 255);
}

// The anchor is the corner, so a sprite covers x to x + width times scale, which the sampling
// points rely on.
gx::Sprite* placed(gx::Texture2D* t, float x, float y, float scale = 1) {
    gx::Sprite* s = gx::Sprite::createWithTexture(t);
    s->setAnchorPoint(gx::Point(0, 0));
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

TEST(SharedPages, DifferentPicturesAndLabelsInARunAreOneDrawCall) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    for (int i = 0; i < 20; ++i) {
        world.scene->addChild(placed(zrtest::solidTexture(12, 12, colourNo(i), "p" + std::to_string(i)),
                                     static_cast<float>(10 + 30 * i), 100));
        gx::Label* label = gx::Label::create(std::to_string(i), "gothic.ttf", 16);
        label->setPosition(static_cast<float>(16 + 30 * i), 140);
        world.scene->addChild(label);
    }
    gx::Image frame = world.draw();
    EXPECT_EQ(world.gl.renderer().getLastFrameStats().drawCalls, 1u);
    // Each sprite is 12 wide and starts at 10 + 30 * i, so this samples its middle.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(zrtest::pixelAt(frame, 16 + 30 * i, 106), colourNo(i)) << i;

    // Another program, or a picture that repeats, breaks the run.
    gx::Sprite* grey = placed(zrtest::solidTexture(12, 12, colourNo(3), "grey"), 10, 300);
    grey->setShaderProgram(
        gx::ShaderCache::getInstance()->programForKey(gx::ShaderCache::kPositionTextureGrey));
    world.scene->addChild(grey);
    gx::Texture2D* tiled = zrtest::solidTexture(8, 8, colourNo(4), "tiled");
    // The rectangle is 40 wide on a texture of 8, so the picture repeats five times. Inside a
    // shared page that would run into its neighbours.
    world.scene->addChild(gx::Sprite::createWithTexture(tiled, gx::Rect(0, 0, 40, 8)));
    world.scene->addChild(placed(zrtest::solidTexture(12, 12, colourNo(5), "last"), 60, 300));
    world.draw();
    // The shared run, the grey sprite, the repeating one, and the last picture, which cannot join
    // the first run again.
    EXPECT_EQ(world.gl.renderer().getLastFrameStats().drawCalls, 4u);
}

TEST(SharedPages, PicturesKeepTheirOwnPixelsScaledAndWhenPagesOverflow) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    // 48 pictures of 500 x 250 need 6 pages of 8: the first pages are emptied
    // and refilled within the frame.
    std::vector<gx::Sprite*> sprites;
    for (int i = 0; i < 48; ++i) {
        // At a tenth of the size each picture covers 50 x 25, eight to a row. Number 9 sits at
        // (88, 170) and is sampled below at (113, 182), near its middle.
        gx::Sprite* s =
            placed(zrtest::solidTexture(500, 250, colourNo(i), "big" + std::to_string(i)),
                   static_cast<float>(10 + (i % 8) * 78), static_cast<float>(20 + (i / 8) * 150), 0.1f);
        world.scene->addChild(s);
        sprites.push_back(s);
    }
    // Small pictures drawn three times larger, side by side in the page: no
    // colour of a neighbour at their borders.
    for (int i = 0; i < 6; ++i)
        world.scene->addChild(
            placed(zrtest::solidTexture(4, 4, colourNo(100 + i), "small" + std::to_string(i)),
                   static_cast<float>(300 + 20 * i), 920, 3));
    gx::Image frame = world.draw();
    EXPECT_LE(world.gl.renderer().atlas().pageCount(), size_t(gx::GLTextureAtlas::kMaxPages));
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(zrtest::pixelAt(frame, 10 + (i % 8) * 78 + 25, 20 + (i / 8) * 150 + 12), colourNo(i)) << i;
    // A 4-pixel picture drawn three times larger covers 12 pixels, so 0, 5 and 11 are its first, a
    // middle and its last pixel along the diagonal.
    for (int i = 0; i < 6; ++i)
        for (int d : {0, 5, 11})
            EXPECT_EQ(zrtest::pixelAt(frame, 300 + 20 * i + d, 920 + d), colourNo(100 + i))
                << i << " at " << d;
}

TEST(SharedPages, APictureMadeWhereAGoneOneLivedShowsItsOwnPixels) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    gx::Sprite* s = placed(zrtest::solidTexture(16, 16, colourNo(0), "first"), 100, 100);
    world.scene->addChild(s);
    world.draw();
    for (int i = 1; i < 30; ++i) {
        // The old texture goes as the new one comes: often at the same address.
        s->setTexture(zrtest::solidTexture(16, 16, colourNo(i), "next"));
        gx::Image frame = world.draw();
        ASSERT_EQ(zrtest::pixelAt(frame, 108, 108), colourNo(i)) << i;
    }
}

} // namespace
