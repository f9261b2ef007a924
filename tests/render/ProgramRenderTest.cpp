/*
 * Draws small sprites through the shader programs and compares single pixels with colours worked
 * out by hand. The tests cover the grey program, texture offsets given by the sprite or by a
 * program uniform, and the colour loss of picture formats. Sprites are placed by their lower-left
 * corner, so a probe point is that corner plus an offset to the middle of the area tested.
 */
#include "RenderWorld.h"

#include "gx/render/GLProgram.h"
#include "gx/render/ShaderCache.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Image.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using gx::Color4B;

using zrtest::RenderWorld;

// With the anchor at the lower-left corner, (x, y) is that corner and the sprite grows up and to
// the right from it, also when scaled.
gx::Sprite* spriteAt(gx::Texture2D* texture, float x, float y, float scale = 1) {
    gx::Sprite* s = gx::Sprite::createWithTexture(texture);
    s->setAnchorPoint(gx::Point(0, 0));
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

TEST(Programs, GreyShowsTheLuminanceWhateverTheTint) {
    struct Case {
        Color4B texel;
        gx::Color3B tint;
        uint8_t grey;
    };
    // The greys are 255 times the luminance weights 0.299, 0.587 and 0.114: 76.2, 149.7 and 29.1,
    // rounded. The last case tints red with green. Multiplying the two would give black, so a
    // result of 76 shows that the tint is left out.
    const Case cases[] = {
        {{255, 0, 0, 255}, gx::Color3B::white(), 76},   {{0, 255, 0, 255}, gx::Color3B::white(), 150},
        {{0, 0, 255, 255}, gx::Color3B::white(), 29},   {{255, 255, 255, 255}, gx::Color3B::white(), 255},
        {{255, 0, 0, 255}, gx::Color3B(0, 255, 0), 76},
    };
    RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    gx::GLProgram* grey =
        gx::ShaderCache::getInstance()->programForKey(gx::ShaderCache::kPositionTextureGrey);
    ASSERT_NE(grey, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        gx::Sprite* s = spriteAt(zrtest::solidTexture(16, 16, cases[i].texel, "c" + std::to_string(i)),
                                 static_cast<float>(40 + 40 * i), 100);
        s->setShaderProgram(grey);
        s->setColor(cases[i].tint);
        world.scene->addChild(s);
    }
    gx::Image frame = world.draw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const uint8_t g = cases[i].grey;
        // The sprites are 16 wide and start every 40 points, so this is the middle of each: sprite
        // 2 covers 120 to 135 and is probed at 128.
        Color4B got = zrtest::pixelAt(frame, static_cast<int>(48 + 40 * i), 108);
        EXPECT_TRUE(zrtest::near(got, Color4B(g, g, g, 255), 2)) << i << ": " << got;
    }
    EXPECT_TRUE(world.gl.renderer().programs().failures().empty());
}

// A 2x2 picture, red and green on the top row, blue and white below, shown
// 32 times larger: each quadrant of the sprite shows one texel.
struct Quadrants {
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

gx::Texture2D* fourTexels(gx::TexWrap wrap) {
    // Rows run from the top down: red and green first, then blue and white.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    gx::Texture2D* t = gx::Texture2D::createWithData(
        px, gx::PixelFormat::RGBA8888, 2, 2, wrap == gx::TexWrap::Repeat ? "four-repeat" : "four-clamp");
    gx::TexParams p;
    // Nearest sampling keeps the texels from blending when enlarged, so the test can compare
    // colours exactly.
    p.minFilter = p.magFilter = gx::TexFilter::Nearest;
    // GLES 2 allows repeat only for power-of-two sizes, which 2 x 2 meets.
    p.wrapS = p.wrapT = wrap;
    t->setTexParameters(p);
    return t;
}

TEST(Programs, TextureOffsetsScrollThePictureAndRepeatWraps) {
    enum class How { SpriteShift, ProgramOffset, Both };
    struct Case {
        const char* name;
        gx::TexWrap wrap;
        How how;
        float du, dv;
        Quadrants want;
    };
    // An offset of 0.5 is one texel of the two. With "u half" the left quadrants sample around u
    // 0.25 + 0.5 = 0.75, the right column, so the top left turns green. The right quadrants sample
    // around 1.25, which repeat wraps to 0.25, red again, while clamping holds it at the last
    // column, green.
    const Case cases[] = {
        {"none", gx::TexWrap::Repeat, How::SpriteShift, 0, 0, {kRed, kGreen, kBlue, kWhite}},
        {"u half", gx::TexWrap::Repeat, How::SpriteShift, 0.5f, 0, {kGreen, kRed, kWhite, kBlue}},
        {"v half", gx::TexWrap::Repeat, How::SpriteShift, 0, 0.5f, {kBlue, kWhite, kRed, kGreen}},
        {"u half clamped",
         gx::TexWrap::ClampToEdge,
         How::SpriteShift,
         0.5f,
         0,
         {kGreen, kGreen, kWhite, kWhite}},
        {"program u", gx::TexWrap::Repeat, How::ProgramOffset, 0.5f, 0, {kGreen, kRed, kWhite, kBlue}},
        {"program v", gx::TexWrap::Repeat, How::ProgramOffset, 0, 0.5f, {kBlue, kWhite, kRed, kGreen}},
        // Half from the sprite and half from the program: a whole turn.
        {"both add up", gx::TexWrap::Repeat, How::Both, 0.5f, 0, {kRed, kGreen, kBlue, kWhite}},
    };
    for (const Case& c : cases) {
        RenderWorld world;
        ASSERT_TRUE(world.gl.ok());
        gx::Sprite* s = spriteAt(fourTexels(c.wrap), 200, 200, 32);
        // Cases that shift by the sprite alone keep the sprite's default program, so that path is
        // tested without the offset uniform.
        if (c.how != How::SpriteShift) {
            gx::GLProgram* p = gx::GLProgram::create("scroll", gx::ShaderCache::textureOffsetVertexSource(),
                                                     gx::ShaderCache::positionTextureColorFragmentSource());
            // Attribute locations are bound before link() because GL applies such bindings only
            // when a program is linked.
            p->addAttribute(gx::GLProgram::kAttributeNamePosition, gx::GLProgram::kVertexAttribPosition);
            p->addAttribute(gx::GLProgram::kAttributeNameColor, gx::GLProgram::kVertexAttribColor);
            p->addAttribute(gx::GLProgram::kAttributeNameTexCoord, gx::GLProgram::kVertexAttribTexCoord);
            p->link();
            // Set after linking, since linking a GL program resets its uniforms to zero.
            p->setUniformVec2(gx::ShaderCache::kTextureOffsetUniform, c.du, c.dv);
            s->setShaderProgram(p);
        }
        if (c.how != How::ProgramOffset) {
            s->shiftTextureU(c.du);
            s->shiftTextureV(c.dv);
        }
        world.scene->addChild(s);
        gx::Image frame = world.draw();
        // The sprite covers 200 to 263 on both axes with 32 points per texel, so 216 and 248 are
        // the middles of the two halves. With y up, 248 is the top row.
        EXPECT_EQ(zrtest::pixelAt(frame, 216, 248), c.want.topLeft) << c.name;
        EXPECT_EQ(zrtest::pixelAt(frame, 248, 248), c.want.topRight) << c.name;
        EXPECT_EQ(zrtest::pixelAt(frame, 216, 216), c.want.bottomLeft) << c.name;
        EXPECT_EQ(zrtest::pixelAt(frame, 248, 216), c.want.bottomRight) << c.name;
    }
}

TEST(Programs, PictureFormatsDrawTheirOwnColours) {
    struct Case {
        gx::PixelFormat format;
        Color4B stored; // as decoded
        Color4B shown;  // after the format's loss
    };
    // The 4444 format keeps the high four bits of a channel and repeats them when shown: 0x83
    // becomes 0x88 and 0x47 becomes 0x44. The bits are cut, not rounded: 0xf2 gives 0xff, where
    // rounding to the nearest step would give 0xee, which the tolerance of 1 rejects.
    const Case cases[] = {
        {gx::PixelFormat::RGBA8888, {0x83, 0x47, 0xf2, 0xff}, {0x83, 0x47, 0xf2, 0xff}},
        {gx::PixelFormat::RGBA4444, {0x83, 0x47, 0xf2, 0xff}, {0x88, 0x44, 0xff, 0xff}},
        // Half-transparent in 4444 over the black frame: a half-bright colour.
        {gx::PixelFormat::RGBA4444, {0xff, 0xff, 0x00, 0x77}, {0x77, 0x77, 0x00, 0xff}},
    };
    RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<uint8_t> px;
        for (int k = 0; k < 8 * 8; ++k)
            px.insert(px.end(), {cases[i].stored.r, cases[i].stored.g, cases[i].stored.b, cases[i].stored.a});
        gx::Image image;
        ASSERT_TRUE(image.initWithRGBA(px.data(), 8, 8));
        gx::Texture2D* t = gx::Texture2D::createWithImage(image, cases[i].format, "f" + std::to_string(i));
        // 8-point sprites every 20 points leave gaps between them, and the probes at 54 + 20 * i
        // hit their middles.
        world.scene->addChild(spriteAt(t, static_cast<float>(50 + 20 * i), 300));
    }
    gx::Image frame = world.draw();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(
            zrtest::near(zrtest::pixelAt(frame, static_cast<int>(54 + 20 * i), 304), cases[i].shown, 1))
            << i << ": " << zrtest::pixelAt(frame, static_cast<int>(54 + 20 * i), 304);
}

} // namespace
