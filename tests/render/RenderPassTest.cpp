#include "RenderWorld.h"

#include "gx/scene/RenderTexture.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using gx::Color4B;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

gx::Sprite* square(const Color4B& c, const char* name, float x, float y) {
    gx::Sprite* s = gx::Sprite::createWithTexture(zrtest::solidTexture(16, 16, c, name));
    s->setAnchorPoint(gx::Point(0, 0));
    s->setPosition(x, y);
    return s;
}

// A node that draws into a render texture while the frame is being drawn,
// as a screen that builds an outline in its own draw would.
class DrawsIntoPicture : public gx::Node {
public:
    static DrawsIntoPicture* create(gx::RenderTexture* target, gx::Node* what) {
        auto* n = new DrawsIntoPicture();
        n->m_target = target;
        n->m_what = what;
        n->m_what->retain();
        n->autorelease();
        return n;
    }
    ~DrawsIntoPicture() override { m_what->release(); }
    void draw(gx::Renderer&, const gx::AffineTransform&) override {
        m_target->begin();
        m_target->visitNode(m_what);
        m_target->end();
    }

private:
    gx::RenderTexture* m_target = nullptr;
    gx::Node* m_what = nullptr;
};

// Pixel of the texture at (x, y up from its bottom).
Color4B texel(gx::Texture2D* t, int x, int yUp) {
    uint32_t p = t->pixelAt(x, t->getPixelsHigh() - 1 - yUp);
    return Color4B(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                   static_cast<uint8_t>(p));
}

TEST(RenderPasses, APictureDrawnInPassesShowsUprightAndKeepsItsPixels) {
    for (gx::PixelFormat format : {gx::PixelFormat::RGBA8888, gx::PixelFormat::RGBA4444}) {
        const char* name = gx::pixelFormatName(format);
        zrtest::RenderWorld world;
        ASSERT_TRUE(world.gl.ok());
        gx::RenderTexture* rt = gx::RenderTexture::create(64, 32, format);
        ASSERT_NE(rt, nullptr);
        rt->setPosition(320, 480); // centred: lower-left corner at (288, 464)
        world.scene->addChild(rt);

        // Between frames: blue ground, red square at the lower left.
        rt->beginWithClear(0, 0, 1, 1);
        rt->visitNode(square(kRed, "red", 4, 4));
        rt->end();
        gx::Texture2D* t = rt->getTexture();
        EXPECT_EQ(texel(t, 8, 8), kRed) << name;
        EXPECT_EQ(texel(t, 40, 24), kBlue) << name;

        // In the middle of a frame, without clearing: a green square at the
        // upper right, and a sprite drawn after it still lands in the frame.
        world.scene->addChild(DrawsIntoPicture::create(rt, square(kGreen, "green", 44, 12)));
        world.scene->addChild(square(kGreen, "after", 100, 100));
        gx::Image frame = world.draw();

        EXPECT_EQ(texel(t, 8, 8), kRed) << name;
        EXPECT_EQ(texel(t, 50, 20), kGreen) << name;
        EXPECT_EQ(texel(t, 30, 16), kBlue) << name;
        // On screen the passes' work is the right way up. The pass in the
        // frame came after the picture was drawn, so it shows next frame.
        EXPECT_EQ(zrtest::pixelAt(frame, 288 + 8, 464 + 8), kRed) << name;
        EXPECT_EQ(zrtest::pixelAt(frame, 288 + 30, 464 + 16), kBlue) << name;
        EXPECT_EQ(zrtest::pixelAt(frame, 108, 108), kGreen) << name;
        frame = world.draw();
        EXPECT_EQ(zrtest::pixelAt(frame, 288 + 50, 464 + 20), kGreen) << name;
        EXPECT_EQ(zrtest::pixelAt(frame, 288 + 8, 464 + 8), kRed) << name;
    }
}

TEST(RenderPasses, ClearingAPictureMakesItTransparentAgain) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    gx::RenderTexture* rt = gx::RenderTexture::create(32, 32);
    rt->beginWithClear(1, 1, 1, 1);
    rt->end();
    EXPECT_EQ(texel(rt->getTexture(), 5, 5), Color4B(255, 255, 255, 255));
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(texel(rt->getTexture(), 5, 5), Color4B(0, 0, 0, 0));
    // A transparent picture over a ground leaves the ground as it was.
    rt->setPosition(100, 100);
    world.scene->addChild(square(kBlue, "ground", 90, 90));
    world.scene->addChild(rt);
    gx::Image frame = world.draw();
    EXPECT_EQ(zrtest::pixelAt(frame, 95, 95), kBlue);
}

} // namespace
