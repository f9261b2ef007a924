/*
 * Builds a 64 x 64 texture in memory, draws its sixteen cells as sprites of one batch node and
 * reads the frame back. The function that paints the texture also gives the expected colours, so
 * the two can't drift apart. Since the children share one texture and one batch, the frame must
 * take a single draw call.
 */
#include "RenderWorld.h"

#include "gx/scene/Sprite.h"
#include "gx/scene/SpriteBatchNode.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using gx::Color4B;

// A 64 x 64 sheet of 16 cells of 16 x 16, each of its own colour, with the
// left half of each cell darker than its right half.
Color4B cellColour(int cell, bool leftHalf) {
    // Both stay within a byte up to cell 15, which gets r 240 and g 70.
    const auto r = static_cast<uint8_t>(30 + cell * 14), g = static_cast<uint8_t>(250 - cell * 12);
    return leftHalf ? Color4B(r / 2, g / 2, 60, 255) : Color4B(r, g, 200, 255);
}

gx::Texture2D* sheet() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Texel (20, 37) falls in cell 2 * 4 + 1 = 9, and 20 % 16 = 4 puts it in the dark
            // half.
            const Color4B c = cellColour((y / 16) * 4 + x / 16, x % 16 < 8);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return gx::Texture2D::createWithData(px.data(), gx::PixelFormat::RGBA8888, 64, 64, "sheet");
}

TEST(SpriteSheets, FramesOfABatchShowTheirOwnCellsInOneDrawCall) {
    zrtest::RenderWorld world;
    ASSERT_TRUE(world.gl.ok());
    gx::Texture2D* t = sheet();
    gx::SpriteBatchNode* batch = gx::SpriteBatchNode::createWithTexture(t, 16);
    for (int cell = 0; cell < 16; ++cell) {
        // Cell 6 is cut from (32, 16), by the same row-by-row numbering as in sheet().
        gx::Rect r(static_cast<float>((cell % 4) * 16), static_cast<float>((cell / 4) * 16), 16, 16);
        gx::Sprite* s = gx::Sprite::createWithSpriteFrame(gx::SpriteFrame::createWithTexture(t, r));
        s->setAnchorPoint(gx::Point(0, 0));
        s->setPosition(static_cast<float>(100 + cell * 30), 300);
        s->setFlipX(cell == 5); // a mirrored one shows its light half first
        batch->addChild(s);
    }
    world.scene->addChild(batch);
    gx::Image frame = world.draw();
    EXPECT_EQ(world.gl.renderer().getLastFrameStats().drawCalls, 1u);
    for (int cell = 0; cell < 16; ++cell) {
        const int x = 100 + cell * 30;
        const bool mirrored = cell == 5;
        // Edge pixels of each half too: nothing of the neighbouring cells.
        for (int dx : {0, 6}) {
            // Offsets 0 and 6 lie in the first eight columns, so they show the left half's colour
            // unless the sprite is mirrored.
            EXPECT_EQ(zrtest::pixelAt(frame, x + dx, 300), cellColour(cell, !mirrored))
                << cell << " at " << dx;
            EXPECT_EQ(zrtest::pixelAt(frame, x + dx, 315), cellColour(cell, !mirrored))
                << cell << " at " << dx;
        }
        for (int dx : {9, 15}) {
            EXPECT_EQ(zrtest::pixelAt(frame, x + dx, 300), cellColour(cell, mirrored))
                << cell << " at " << dx;
            EXPECT_EQ(zrtest::pixelAt(frame, x + dx, 315), cellColour(cell, mirrored))
                << cell << " at " << dx;
        }
    }
}

} // namespace
