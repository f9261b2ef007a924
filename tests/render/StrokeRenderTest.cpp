/*
 * Renders a label with an outline made by createStroke and checks the result twice, in the
 * outline's own texture and in the drawn frame. The label's text texture serves as the reference:
 * its alpha tells where there is ink, and from that follows where outline must and must not
 * appear. The outline texture has a border of w texels on each side, so text texel (x, y)
 * corresponds to outline texel (x + w, y + w).
 */
#include "RenderWorld.h"

#include "ui/ZR_Default.h"

#include "gx/scene/RenderTexture.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using gx::Color4B;

Color4B texel(gx::Texture2D* t, int x, int y) {
    // pixelAt packs red into the top byte and alpha into the lowest, which is also the byte
    // coverage() reads.
    uint32_t p = t->pixelAt(x, y);
    return Color4B(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                   static_cast<uint8_t>(p));
}

int coverage(gx::Texture2D* t, int x, int y) {
    return static_cast<int>(t->pixelAt(x, y) & 0xff);
}

TEST(Stroke, TheOutlineIsTheTextDrawnAroundItselfInTheStrokeColour) {
    struct Case {
        const char* name;
        gx::Color3B colour;
        uint8_t opacity;
        int minAlpha; // where one copy covers a texel fully
    };
    // Twenty-four additive copies: a single full copy gives the opacity
    // squared as alpha (alpha is blended by itself too).
    const Case cases[] = {{"red", gx::Color3B(255, 0, 0), 255, 250},
                          {"game's black", gx::Color3B::black(), 200, 150}};
    const int w = 3;
    for (const Case& c : cases) {
        // Each case gets a fresh world, so nothing of the red outline is left in the black one's
        // frame.
        zrtest::RenderWorld world;
        ASSERT_TRUE(world.gl.ok());
        gx::Label* label = gx::Label::create("Stroke Ag", "gothic.ttf", 40);
        label->setAnchorPoint(gx::Point(0, 0));
        label->setPosition(100, 400);
        gx::RenderTexture* rt = ZR_Default::createStroke(label, w, c.colour, c.opacity);
        ASSERT_NE(rt, nullptr);
        world.scene->addChild(rt);
        world.scene->addChild(label);
        gx::Image frame = world.draw();

        gx::Texture2D* text = label->getTextTexture();
        gx::Texture2D* outline = rt->getTexture();
        const int tw = text->getPixelsWide(), th = text->getPixelsHigh();
        ASSERT_EQ(outline->getPixelsWide(), tw + 2 * w);
        ASSERT_EQ(outline->getPixelsHigh(), th + 2 * w);

        // The copy pushed w to the right lies where the ink is, w further on.
        int checked = 0, wrong = 0, wrongOnScreen = 0;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // Only full ink is used, as a half-covered edge texel would give less alpha than
                // minAlpha.
                if (coverage(text, x, y) < 255)
                    continue;
                // With w = 3, ink at (10, 5) sits at (13, 8) in the outline's coordinates, and its
                // copy pushed right at (16, 8).
                const Color4B t = texel(outline, x + w + w, y + w);
                checked++;
                // At opacity 200 one copy gives 200 * 200 / 255, about 156, hence the limit of
                // 150. The colour itself must be exact.
                if (t.a < c.minAlpha || t.r != c.colour.r || t.g != c.colour.g || t.b != c.colour.b)
                    wrong++;
                // On screen, where the text itself has no ink, the outline shows.
                if (x + w < tw && coverage(text, x + w, y) == 0) {
                    // The expected pixel is the stroke colour scaled by its alpha, as over a black
                    // background.
                    const Color4B want(static_cast<uint8_t>(c.colour.r * t.a / 255),
                                       static_cast<uint8_t>(c.colour.g * t.a / 255),
                                       static_cast<uint8_t>(c.colour.b * t.a / 255), 255);
                    // Texture rows run downwards and frame rows upwards, so row 0 is found at 400
                    // + th - 1 and the last row at 400.
                    if (!zrtest::near(zrtest::pixelAt(frame, 100 + x + w, 400 + th - 1 - y), want, 3))
                        wrongOnScreen++;
                }
            }
        // Without enough inked texels the two zero counts below would prove nothing.
        EXPECT_GT(checked, 200) << c.name;
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_EQ(wrongOnScreen, 0) << c.name;

        // Nothing further from the ink than the stroke reaches.
        int stray = 0;
        for (int y = 0; y < th + 2 * w; ++y)
            for (int x = 0; x < tw + 2 * w; ++x) {
                if (texel(outline, x, y).a == 0)
                    continue;
                bool near = false;
                // The search goes one texel beyond w, and both loops end at the first ink found.
                for (int dy = -w - 1; dy <= w + 1 && !near; ++dy)
                    for (int dx = -w - 1; dx <= w + 1 && !near; ++dx) {
                        // Back to text coordinates: outline texel (0, 0) is (-3, -3) there, so the
                        // bounds are tested before coverage() reads.
                        const int lx = x - w + dx, ly = y - w + dy;
                        near = lx >= 0 && ly >= 0 && lx < tw && ly < th && coverage(text, lx, ly) > 0;
                    }
                stray += near ? 0 : 1;
            }
        EXPECT_EQ(stray, 0) << c.name;
    }
}

} // namespace
