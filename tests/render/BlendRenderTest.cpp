/*
 * Checks the renderer's blend functions by drawing solid sprites and comparing the pixels read
 * back with colours worked out by hand. The first test lays one sprite per function over a
 * coloured layer, and the second overlaps two additive sprites on the empty scene. Drawing order
 * matters: what is added to the scene first is the ground that later sprites mix with.
 */
#include "RenderWorld.h"

#include "gx/scene/LayerColor.h"
#include "gx/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

using gx::BlendFunc;
using gx::Color4B;

TEST(Blending, EachFunctionMixesWithWhatIsBelow) {
    // Over a (100, 50, 200) ground.
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B texel;
        uint8_t opacity;
        Color4B want;
    };
    // Worked for the first row: 128/255 is about 0.502, so red is 255 * 0.502 + 100 * 0.498 = 178,
    // green 50 * 0.498 = 25 and blue 100. Additive red is 100 + 128 = 228. Screen red is 200 + 100
    // * (1 - 200/255) = 222. Multiply red is 128 * 100 / 255 = 50.
    const Case cases[] = {
        {"normal, half opacity", BlendFunc::normal(), {255, 0, 0, 255}, 128, {178, 25, 100, 255}},
        {"normal, texel alpha", BlendFunc::normal(), {255, 0, 0, 128}, 255, {178, 25, 100, 255}},
        {"additive", BlendFunc::additive(), {255, 0, 0, 255}, 128, {228, 50, 200, 255}},
        {"screen", BlendFunc::screen(), {200, 0, 0, 255}, 255, {222, 50, 200, 255}},
        {"opaque ignores alpha", BlendFunc::opaque(), {255, 0, 0, 0}, 255, {255, 0, 0, 255}},
        {"multiply", {BlendFunc::kDstColor, BlendFunc::kZero}, {128, 255, 0, 255}, 255, {50, 50, 0, 255}},
    };
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    world.scene->addChild(gx::LayerColor::create(Color4B(100, 50, 200, 255)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        gx::Sprite* s =
            gx::Sprite::createWithTexture(zrtest::solidTexture(20, 20, cases[i].texel, cases[i].name));
        s->setAnchorPoint(gx::Point(0, 0));
        // Sprites are 20 wide and 40 apart, so 30 + 40 * i samples the middle of each and x = 45
        // falls in the first gap.
        s->setPosition(static_cast<float>(20 + 40 * i), 600);
        s->setOpacity(cases[i].opacity);
        s->setBlendFunc(cases[i].blend);
        world.scene->addChild(s);
    }
    gx::Image frame = world.draw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        Color4B got = world.at(frame, static_cast<float>(30 + 40 * i), 610);
        // The tolerance of 2 per channel leaves room for rounding in the blending.
        EXPECT_TRUE(zrtest::near(got, cases[i].want, 2)) << cases[i].name << ": " << got;
    }
    // Between the sprites the ground shows untouched.
    EXPECT_EQ(world.at(frame, 45, 610), Color4B(100, 50, 200, 255));
}

TEST(Blending, AdditiveLightAddsUpWhereItOverlaps) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    // The sprites cover x from 100 to 140 and from 120 to 160. Only the sample at 130 lies in
    // both, so it reads twice the colour, 90 + 90 = 180 and 40 + 40 = 80. These values stay below
    // 255, so clamping cannot hide a wrong sum.
    gx::Texture2D* glow = zrtest::solidTexture(40, 40, Color4B(90, 40, 0, 255), "glow");
    for (float x : {100.0f, 120.0f}) {
        gx::Sprite* s = gx::Sprite::createWithTexture(glow);
        s->setAnchorPoint(gx::Point(0, 0));
        s->setPosition(x, 100);
        s->setBlendFunc(BlendFunc::additive());
        world.scene->addChild(s);
    }
    gx::Image frame = world.draw();
    EXPECT_EQ(world.at(frame, 110, 110), Color4B(90, 40, 0, 255));
    EXPECT_EQ(world.at(frame, 130, 110), Color4B(180, 80, 0, 255));
    EXPECT_EQ(world.at(frame, 150, 110), Color4B(90, 40, 0, 255));
}

} // namespace
