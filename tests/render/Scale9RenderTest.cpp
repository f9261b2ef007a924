/*
 * Draws a button with a nine-slice background much larger than its picture and checks where the
 * slices end. The picture gives corners, edges and centre different colours, so a single pixel
 * tells which slice was drawn there. The probes sit on both sides of the slice borders and of the
 * button's outline, so an error of one pixel shows.
 */
#include "RenderWorld.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using gx::Color4B;

constexpr Color4B kTL{255, 0, 0, 255}, kTR{0, 255, 0, 255}, kBL{0, 0, 255, 255}, kBR{255, 255, 0, 255},
    kEdge{128, 128, 128, 255}, kCentre{255, 255, 255, 255};

// 30 x 30: four 10 x 10 corners of their own colours, grey edges, white centre.
gx::Texture2D* ninePatch() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool left = x < 10, right = x >= 20, top = y < 10, bottom = y >= 20;
            Color4B c = kCentre;
            // Corners are tested before edges, because a corner pixel also meets the edge
            // condition at the end of the chain.
            if (top && left)
                c = kTL;
            else if (top && right)
                c = kTR;
            else if (bottom && left)
                c = kBL;
            else if (bottom && right)
                c = kBR;
            else if (left || right || top || bottom)
                c = kEdge;
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    gx::Texture2D* t = gx::Texture2D::createWithData(px.data(), gx::PixelFormat::RGBA8888, 30, 30, "nine");
    // Without smoothing, colours do not mix at the slice borders and the exact comparisons hold.
    t->setAliasTexParameters();
    return t;
}

TEST(NineSlice, AButtonAt623x101KeepsItsCornersUnscaled) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    gx::Scale9Sprite* bg =
        gx::Scale9Sprite::createWithTexture(ninePatch(), gx::Rect(), gx::Rect(10, 10, 10, 10));
    gx::ControlButton* button = gx::ControlButton::create(bg);
    // The corners keep 10 points on each side, so the 10 x 10 centre has to stretch to 603 x 81.
    button->setPreferredSize(gx::Size(623, 101));
    button->setAnchorPoint(gx::Point(0, 0));
    button->setPosition(8, 430); // corners at (8, 430) and (631, 531)
    world.scene->addChild(button);
    gx::Image frame = world.draw();

    struct Corner {
        const char* name;
        int x, y;   // the corner pixel
        int dx, dy; // towards the inside
        Color4B colour;
    };
    // The last pixels inside are 8 + 623 - 1 = 630 and 430 + 101 - 1 = 530.
    const Corner corners[] = {
        {"top left", 8, 530, 1, -1, kTL},
        {"top right", 630, 530, -1, -1, kTR},
        {"bottom left", 8, 430, 1, 1, kBL},
        {"bottom right", 630, 430, -1, 1, kBR},
    };
    for (const Corner& c : corners) {
        // Counts inwards from the corner, whichever it is. For the top right, px(9, 9) is (621,
        // 521), the last corner pixel, and px(10, 10) is (620, 520), the first of the centre.
        auto px = [&](int along, int across) {
            return zrtest::pixelAt(frame, c.x + c.dx * along, c.y + c.dy * across);
        };
        EXPECT_EQ(px(0, 0), c.colour) << c.name;
        EXPECT_EQ(px(9, 9), c.colour) << c.name;
        // The 11th pixel in either direction is already the edge.
        EXPECT_EQ(px(10, 5), kEdge) << c.name;
        EXPECT_EQ(px(5, 10), kEdge) << c.name;
        EXPECT_EQ(px(10, 10), kCentre) << c.name;
    }
    // Edges stretch, the centre fills the rest.
    EXPECT_EQ(zrtest::pixelAt(frame, 320, 435), kEdge);
    EXPECT_EQ(zrtest::pixelAt(frame, 12, 480), kEdge);
    EXPECT_EQ(zrtest::pixelAt(frame, 320, 480), kCentre);
    // Nothing outside the button.
    EXPECT_EQ(zrtest::pixelAt(frame, 7, 480), Color4B(0, 0, 0, 255));
    // 631 and 531 are the first column and row past the button.
    EXPECT_EQ(zrtest::pixelAt(frame, 631, 480), Color4B(0, 0, 0, 255));
    EXPECT_EQ(zrtest::pixelAt(frame, 320, 531), Color4B(0, 0, 0, 255));
}

} // namespace
