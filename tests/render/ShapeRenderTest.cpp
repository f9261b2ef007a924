/*
 * Checks shapes other than a plain sprite quad: partly filled progress timers, a sprite bent by a
 * grid and additive particles. Each test works out from the geometry which points must be covered,
 * then probes the frame on both sides of the expected borders. The pictures used are flat or have
 * one hard border, so the colour of a pixel shows which part of the shape covers it.
 */
#include "RenderWorld.h"

#include "gx/render/GridMesh.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/ProgressTimer.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using gx::Color4B;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST(ProgressTimers, SweepsAndBarsShowTheirShare) {
    // A 100 x 100 red picture centred on (320, 480); quadrants probed at
    // 25 points from the centre.
    struct Case {
        const char* name;
        gx::ProgressTimer::Type type;
        float percentage;
        bool reverse;
        gx::Point midpoint, rate;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    using T = gx::ProgressTimer::Type;
    // A radial sweep starts at the top and runs clockwise, so 25 percent fills the top right
    // quadrant and, reversed, the top left. A bar grows from its midpoint along the axis whose
    // rate is 1. At 50 percent from the left it covers x 270 to 319, so the probes at 295 are red
    // and those at 345 are not.
    const Case cases[] = {
        {"radial 25", T::Radial, 25, false, {0.5f, 0.5f}, {1, 1}, false, true, false, false},
        {"radial 75", T::Radial, 75, false, {0.5f, 0.5f}, {1, 1}, false, true, true, true},
        {"radial 25 reversed", T::Radial, 25, true, {0.5f, 0.5f}, {1, 1}, true, false, false, false},
        {"radial 100", T::Radial, 100, false, {0.5f, 0.5f}, {1, 1}, true, true, true, true},
        {"bar from the left", T::Bar, 50, false, {0, 0.5f}, {1, 0}, true, false, true, false},
        {"bar from the bottom", T::Bar, 50, false, {0.5f, 0}, {0, 1}, false, false, true, true},
        {"empty", T::Radial, 0, false, {0.5f, 0.5f}, {1, 1}, false, false, false, false},
    };
    for (const Case& c : cases) {
        zrtest::RenderWorld world;
        ASSERT_TRUE(world.gl.ok());
        gx::ProgressTimer* timer = gx::ProgressTimer::create(
            gx::Sprite::createWithTexture(zrtest::solidTexture(100, 100, kRed, "bar")));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        timer->setPosition(320, 480);
        world.scene->addChild(timer);
        gx::Image frame = world.draw();
        // Only exact red counts as shown; a blended pixel would count as empty.
        auto shown = [&](int dx, int dy) { return zrtest::pixelAt(frame, 320 + dx, 480 + dy) == kRed; };
        EXPECT_EQ(shown(-25, 25), c.topLeft) << c.name;
        EXPECT_EQ(shown(25, 25), c.topRight) << c.name;
        EXPECT_EQ(shown(-25, -25), c.bottomLeft) << c.name;
        EXPECT_EQ(shown(25, -25), c.bottomRight) << c.name;
    }
}

TEST(GridDrawing, ASpriteUnderAGridIsDrawnWhereTheGridMovedIt) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    // 64 x 64: left half red, right half blue.
    std::vector<uint8_t> px;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            px.insert(px.end(), {uint8_t(x < 32 ? 255 : 0), 0, uint8_t(x < 32 ? 0 : 255), 255});
    gx::Texture2D* t = gx::Texture2D::createWithData(px.data(), gx::PixelFormat::RGBA8888, 64, 64, "halves");
    t->setAliasTexParameters();
    gx::Sprite* s = gx::Sprite::createWithTexture(t);
    s->setAnchorPoint(gx::Point(0, 0));
    s->setPosition(100, 100);
    world.scene->addChild(s);

    gx::Image flat = world.draw();
    // The border lies 32 points into the sprite, so 36 is just past it, on the blue side.
    EXPECT_EQ(zrtest::pixelAt(flat, 100 + 36, 120), kBlue);

    // The middle column of grid points moved 8 to the right: the border follows.
    gx::GridMesh mesh(s->getContentSize(), 4, 4);
    // Four cells have five grid points per column, hence the <=. The points are 16 apart, so
    // column 2 moves from 32 to 40 while its neighbours stay at 16 and 48. Red is stretched over
    // 16 to 40 and blue squeezed into 40 to 48.
    for (int j = 0; j <= 4; ++j)
        mesh.setVertex(2, j, mesh.original(2, j) + gx::Point(8, 0));
    gx::GridMesh::attach(s, &mesh);
    gx::Image bent = world.draw();
    // The mesh is a local passed by address, so it must be detached before it goes out of scope,
    // and before the last frame, which expects the flat sprite.
    gx::GridMesh::detach(s, &mesh);
    // 36 now lies left of the moved border at 40, and 44 right of it. The outer columns did not
    // move, so 62 is still inside the sprite and 65 is past its edge at 64.
    EXPECT_EQ(zrtest::pixelAt(bent, 100 + 36, 120), kRed);
    EXPECT_EQ(zrtest::pixelAt(bent, 100 + 44, 120), kBlue);
    EXPECT_EQ(zrtest::pixelAt(bent, 100 + 62, 120), kBlue);
    EXPECT_EQ(zrtest::pixelAt(bent, 100 + 65, 120), kBlack);

    // Detaching must bring back the first picture, with no trace of the bend.
    gx::Image again = world.draw();
    EXPECT_EQ(zrtest::pixelAt(again, 100 + 36, 120), kBlue);
}

TEST(Particles, EachParticleIsAQuadOfItsSizeAndColourAddedUp) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    // Two particles in one burst, standing still on the emitter.
    gx::ParticleSystem* p = gx::ParticleSystem::createWithTotalParticles(2);
    // 40 particles a second for 0.05 seconds makes the two. The 0.2 seconds advanced below outlast
    // the burst, and a life of 10 keeps both alive for the frame.
    p->setDuration(0.05f);
    p->setEmissionRate(40);
    p->setLife(10);
    p->setStartSize(20);
    p->setEndSize(gx::ParticleDefinition::kSameAsStart);
    p->setStartColor(gx::Color4F(0.4f, 0.2f, 0, 1));
    p->setEndColor(gx::Color4F(0.4f, 0.2f, 0, 1));
    p->setBlendAdditive(true);
    // A white texture leaves the particle's own colour unchanged.
    p->setTexture(zrtest::solidTexture(8, 8, Color4B(255, 255, 255, 255), "spark"));
    p->setPosition(320, 480);
    world.scene->addChild(p);
    world.advance(0.2f);
    gx::Image frame = world.draw();
    // Two layers add up: 0.4 + 0.4 = 0.8 gives 204 and 0.2 + 0.2 = 0.4 gives 102. One particle
    // alone would show 102 and 51.
    EXPECT_TRUE(zrtest::near(zrtest::pixelAt(frame, 320, 480), Color4B(204, 102, 0, 255), 2))
        << zrtest::pixelAt(frame, 320, 480);
    // Size 20 reaches 10 points from the centre. This point is 8 out on both axes, about 11.3
    // away, so a square covers it but a disc would not. The probes 12 out along one axis must be
    // black.
    EXPECT_TRUE(zrtest::near(zrtest::pixelAt(frame, 328, 472), Color4B(204, 102, 0, 255), 2));
    EXPECT_EQ(zrtest::pixelAt(frame, 332, 480), kBlack);
    EXPECT_EQ(zrtest::pixelAt(frame, 320, 492), kBlack);
}

} // namespace
