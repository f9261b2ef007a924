/*
 * Checks how sprites, nine-slice sprites, sprite batches and colour layers turn their settings
 * into geometry, texture coordinates and draw entries. A test starts by building a SpriteWorld,
 * which must exist before a sprite is created by file name, because it writes the pictures and
 * registers their folder. Some tests read quads straight from a node. Others add nodes to the
 * running scene, step the world once and inspect the draw list that the null renderer recorded.
 * Expected numbers are worked out by hand from the small picture sizes, so changing a picture's
 * size means recalculating the expectations.
 */
#include "LogCapture.h"
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/render/GLProgram.h"
#include "gx/render/NullRenderer.h"
#include "gx/render/ShaderCache.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/scene/SpriteBatchNode.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The picture sizes are part of the expectations below: 40 x 20 gives fractions such as 10/40 =
// 0.25, and 30 x 30 splits into thirds of 10. The renderer is a member, so it is already
// constructed when the constructor body hands its address to the director.
struct SpriteWorld : zrtest::World {
    SpriteWorld() {
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        zrtest::writeSolidPng(writableDir(), "a16.png", 16, 16);
        zrtest::writeSolidPng(writableDir(), "b40x20.png", 40, 20);
        zrtest::writeSolidPng(writableDir(), "box30.png", 30, 30);
        zrtest::writeSolidPng(writableDir(), "bar13x50.png", 13, 50);
        gx::Director::getInstance()->setRenderer(&renderer);
    }
    gx::NullRenderer renderer;
};

// A texture coordinate as a fraction of the whole picture, with v growing downwards: the top left
// corner is 0, 0 and the bottom right is 1, 1.
struct UV {
    float u, v;
};
// Compares with a small tolerance because the coordinates come from float divisions and additions;
// the text tells which case or corner failed.
void expectUV(const gx::QuadVertex& q, UV want, const std::string& what) {
    EXPECT_NEAR(q.u, want.u, 1e-6) << what;
    EXPECT_NEAR(q.v, want.v, 1e-6) << what;
}

TEST(Sprite, FromFileFromRectAndARectLargerThanThePicture) {
    SpriteWorld world;
    // Coordinates are rectangle edges divided by the picture size. Inside: 10/40 and 5/20 give
    // 0.25, 30/40 and 15/20 give 0.75. Beyond: 8/16 = 0.5, then (8 + 32)/16 = 2.5 and (8 + 16)/16
    // = 1.5.
    struct Case {
        const char* what;
        gx::Sprite* sprite;
        gx::Size size;
        UV tl, br;
    } cases[] = {
        {"whole file", gx::Sprite::create("a16.png"), {16, 16}, {0, 0}, {1, 1}},
        {"rectangle inside",
         gx::Sprite::create("b40x20.png", gx::Rect(10, 5, 20, 10)),
         {20, 10},
         {0.25f, 0.25f},
         {0.75f, 0.75f}},
        // Larger than the picture: the sprite has the rectangle's size and the
        // coordinates run past the picture (clamped at its edge unless repeated).
        {"rectangle beyond",
         gx::Sprite::create("a16.png", gx::Rect(8, 8, 32, 16)),
         {32, 16},
         {0.5f, 0.5f},
         {2.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.what;
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.what;
        const gx::TexturedQuad& q = c.sprite->getQuad();
        // Positions have y growing upwards from the bottom left corner, opposite to v, so the top
        // corners carry the smaller v.
        EXPECT_EQ(q.bl.pos, gx::Point(0, 0)) << c.what;
        EXPECT_EQ(q.tr.pos, gx::Point(c.size.width, c.size.height)) << c.what;
        expectUV(q.tl, c.tl, c.what);
        expectUV(q.br, c.br, c.what);
        EXPECT_EQ(c.sprite->getTexture()->getTexParameters().wrapS, gx::TexWrap::ClampToEdge);
    }
    EXPECT_EQ(gx::Sprite::create()->getTexture(), nullptr);
}

TEST(Sprite, FlipSwapsTextureCoordinatesNotCorners) {
    SpriteWorld world;
    // The rectangle spans 0.25 to 0.75 on both axes. A horizontal flip exchanges the two u values
    // between left and right, a vertical flip exchanges the v values between top and bottom, and
    // both together exchange diagonal corners.
    struct Case {
        bool x, y;
        UV tl, tr, bl, br;
    } cases[] = {
        {false, false, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {true, false, {0.75f, 0.25f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {false, true, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {true, true, {0.75f, 0.75f}, {0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        gx::Sprite* s = gx::Sprite::create("b40x20.png", gx::Rect(10, 5, 20, 10));
        s->setFlipX(c.x);
        s->setFlipY(c.y);
        // Read through the base class, so the flag has to be reachable from a plain Node pointer
        // as well.
        gx::Node* asNode = s;
        EXPECT_EQ(asNode->isFlipX(), c.x);
        std::string what = std::string("flip ") + (c.x ? "x" : "-") + (c.y ? "y" : "-");
        expectUV(s->getQuad().tl, c.tl, what);
        expectUV(s->getQuad().tr, c.tr, what);
        expectUV(s->getQuad().bl, c.bl, what);
        expectUV(s->getQuad().br, c.br, what);
        EXPECT_EQ(s->getQuad().bl.pos, gx::Point(0, 0)) << what;
    }
}

TEST(Sprite, UAndVOffsetsShiftEveryCornerAndSurviveLaterChanges) {
    SpriteWorld world;
    gx::Scene* scene = world.runScene();
    gx::Sprite* s = gx::Sprite::create("a16.png");
    // The shifted coordinates run up to 1.75. Repeat makes the picture wrap round there, where
    // clamping would smear its edge pixels.
    gx::TexParams repeat;
    repeat.wrapS = repeat.wrapT = gx::TexWrap::Repeat;
    s->getTexture()->setTexParameters(repeat);
    // The position is that of the sprite's centre: 16 points wide at 100 means 92 to 108, which is
    // the world rectangle expected below.
    s->setPosition(100, 100);
    scene->addChild(s);
    // Shifts add up: 0.25 and then 0.5 leave an offset of 0.75, rather than the last value
    // replacing the first.
    s->shiftTextureU(0.25f);
    s->shiftTextureU(0.5f);
    s->shiftTextureV(-0.1f);
    EXPECT_FLOAT_EQ(s->getTextureUOffset(), 0.75f);
    EXPECT_FLOAT_EQ(s->getTextureVOffset(), -0.1f);
    world.step();
    ASSERT_EQ(world.renderer.getDrawList().size(), 1u);
    const gx::TexturedQuad& q = world.renderer.getDrawList()[0].quad;
    expectUV(q.tl, {0.75f, -0.1f}, "tl");
    expectUV(q.tr, {1.75f, -0.1f}, "tr");
    expectUV(q.bl, {0.75f, 0.9f}, "bl");
    expectUV(q.br, {1.75f, 0.9f}, "br");
    // The quad itself does not move.
    EXPECT_EQ(world.renderer.getDrawList()[0].worldRect(), gx::Rect(92, 92, 16, 16));

    s->setFlipX(true);
    // The new rectangle covers u 0 to 8/16 = 0.5. The flip puts 0.5 on the left and 0 on the
    // right, and the offset 0.75 is added afterwards without being mirrored, giving 1.25 and 0.75.
    s->setTextureRect(gx::Rect(0, 0, 8, 16));
    expectUV(s->getQuad().tl, {0.5f + 0.75f, -0.1f}, "after flip and new rect");
    expectUV(s->getQuad().tr, {0.75f, -0.1f}, "after flip and new rect");
}

TEST(Sprite, SetTextureShowsTheWholeNewPictureUnlessARectangleWasChosen) {
    SpriteWorld world;
    gx::Texture2D* big = gx::TextureCache::getInstance()->addImage("b40x20.png");
    gx::Sprite* whole = gx::Sprite::create("a16.png");
    whole->setTexture(big);
    EXPECT_EQ(whole->getContentSize(), gx::Size(40, 20));
    EXPECT_EQ(whole->getTextureRect(), gx::Rect(0, 0, 40, 20));

    // An explicit rectangle is kept in picture points, not as fractions: its far corner was 8/16
    // on the old texture and becomes 8/40 = 0.2 and 8/20 = 0.4 on the new one.
    gx::Sprite* part = gx::Sprite::create("a16.png", gx::Rect(0, 0, 8, 8));
    part->setTexture(big);
    EXPECT_EQ(part->getTextureRect(), gx::Rect(0, 0, 8, 8));
    expectUV(part->getQuad().br, {0.2f, 0.4f}, "kept rectangle on the new texture");

    // The frame shown can be taken and given back.
    gx::SpriteFrame* before = part->displayFrame();
    part->setDisplayFrame(gx::SpriteFrame::create("box30.png", gx::Rect(0, 0, 30, 30)));
    EXPECT_FALSE(part->isFrameDisplayed(before));
    // Giving the frame back must restore the texture along with the rectangle, since the frame
    // shown in between came from another picture.
    part->setDisplayFrame(before);
    EXPECT_TRUE(part->isFrameDisplayed(before));
    EXPECT_EQ(part->getTexture(), big);
}

TEST(Sprite, DrawsWithItsBlendProgramAndDisplayedColour) {
    SpriteWorld world;
    gx::Scene* scene = world.runScene();
    gx::Node* parent = gx::Node::create();
    // With cascading on, the parent's opacity scales the child's: 255 x 128 / 255 = 128. The
    // child's colour is left as set, and the second sprite hangs from the scene, so it stays at
    // 255.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    scene->addChild(parent);
    gx::Sprite* s = gx::Sprite::create("a16.png");
    s->setColor(gx::Color3B(10, 20, 30));
    s->setBlendFunc(gx::BlendFunc::additive());
    gx::GLProgram* grey =
        gx::GLProgram::create("grey", gx::ShaderCache::positionTextureColorVertexSource(), "void main() {}");
    s->setShaderProgram(grey);
    parent->addChild(s);
    gx::Sprite* screen = gx::Sprite::create("a16.png");
    screen->setBlendFunc(gx::BlendFunc::screen());
    scene->addChild(screen);
    world.step();
    const gx::DrawList& list = world.renderer.getDrawList();
    // Entries follow the order in which the nodes were added: the parent's child first, then the
    // screen-blended sprite.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].color(), gx::Color4B(10, 20, 30, 128));
    EXPECT_EQ(list[0].blend, gx::BlendFunc(gx::BlendFunc::kSrcAlpha, gx::BlendFunc::kOne));
    EXPECT_EQ(list[0].program, "grey");
    EXPECT_EQ(list[1].blend, gx::BlendFunc(gx::BlendFunc::kOneMinusDstColor, gx::BlendFunc::kOne));
    EXPECT_EQ(list[1].program, gx::ShaderCache::kPositionTextureColor);
    EXPECT_EQ(list[1].color(), gx::Color4B(255, 255, 255, 255));
}

// 30 x 30 picture, insets leaving 10-point caps all round.
TEST(Scale9Sprite, CapsKeepTheirSizeAndTheRestStretches) {
    SpriteWorld world;
    // Insets give the stretchable centre. At 100 x 50 the caps take 20 each way, leaving 80 x 30.
    // Zero insets split 30 into 10 + 10 + 10, so width 60 leaves 40. At width 10 the two 10-point
    // caps shrink to 5 each and the centre column vanishes, leaving six slices instead of nine.
    struct Case {
        const char* what;
        gx::Rect insets;
        gx::Size preferred;
        std::vector<gx::Rect> slices; // node space, top row first, left to right
    } cases[] = {
        {"stretched",
         {10, 10, 10, 10},
         {100, 50},
         {{0, 40, 10, 10},
          {10, 40, 80, 10},
          {90, 40, 10, 10},
          {0, 10, 10, 30},
          {10, 10, 80, 30},
          {90, 10, 10, 30},
          {0, 0, 10, 10},
          {10, 0, 80, 10},
          {90, 0, 10, 10}}},
        {"zero insets mean the middle third",
         {0, 0, 0, 0},
         {60, 30},
         {{0, 20, 10, 10},
          {10, 20, 40, 10},
          {50, 20, 10, 10},
          {0, 10, 10, 10},
          {10, 10, 40, 10},
          {50, 10, 10, 10},
          {0, 0, 10, 10},
          {10, 0, 40, 10},
          {50, 0, 10, 10}}},
        {"narrower than its caps",
         {10, 10, 10, 10},
         {10, 30},
         {{0, 20, 5, 10}, {5, 20, 5, 10}, {0, 10, 5, 10}, {5, 10, 5, 10}, {0, 0, 5, 10}, {5, 0, 5, 10}}},
    };
    for (const Case& c : cases) {
        // The empty rectangle stands for the whole picture, so the preferred size starts at 30 x
        // 30 until it is set.
        gx::Scale9Sprite* s = gx::Scale9Sprite::create("box30.png", gx::Rect(), c.insets);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getPreferredSize(), gx::Size(30, 30)) << c.what;
        s->setPreferredSize(c.preferred);
        EXPECT_EQ(s->getContentSize(), c.preferred) << c.what;
        // Stops the test on a wrong count, because the loop indexes the quads by the expected
        // slices.
        ASSERT_EQ(s->getQuads().size(), c.slices.size()) << c.what;
        for (size_t i = 0; i < c.slices.size(); ++i) {
            const gx::TexturedQuad& q = s->getQuads()[i];
            gx::Rect r(q.bl.pos, gx::Size(q.tr.pos.x - q.bl.pos.x, q.tr.pos.y - q.bl.pos.y));
            EXPECT_EQ(r, c.slices[i]) << c.what << " slice " << i;
        }
    }
}

TEST(Scale9Sprite, SlicesTakeTheirPartOfTheTexture) {
    SpriteWorld world;
    // A bar whose centre is a band across its whole width: only three slices.
    gx::Scale9Sprite* bar =
        gx::Scale9Sprite::create("bar13x50.png", gx::Rect(0, 0, 13, 50), gx::Rect(0, 22, 13, 6));
    // The caps keep 22 points at the top and 50 - 28 = 22 at the bottom, so at height 200 the
    // middle runs from 22 to 178. The side columns have no width and yield no quads, which makes
    // index 1 the middle.
    bar->setPreferredSize(gx::Size(13, 200));
    ASSERT_EQ(bar->getQuads().size(), 3u);
    const gx::TexturedQuad& top = bar->getQuads()[0];
    EXPECT_EQ(top.tl.pos, gx::Point(0, 200));
    EXPECT_EQ(top.bl.pos, gx::Point(0, 178));
    expectUV(top.tl, {0, 0}, "top cap");
    expectUV(top.br, {1, 22.0f / 50}, "top cap");
    const gx::TexturedQuad& middle = bar->getQuads()[1];
    EXPECT_EQ(middle.bl.pos, gx::Point(0, 22));
    expectUV(middle.tl, {0, 22.0f / 50}, "middle");
    expectUV(middle.br, {1, 28.0f / 50}, "middle");

    // From a part of a bigger picture.
    gx::Scale9Sprite* part =
        gx::Scale9Sprite::create("b40x20.png", gx::Rect(20, 0, 20, 20), gx::Rect(5, 5, 10, 10));
    // Insets count from the part's own corner, while coordinates refer to the whole picture: the
    // part starts at 20/40 = 0.5 and ends at 40/40 = 1. Nine slices in row order put the bottom
    // right one at index 8.
    expectUV(part->getQuads()[0].tl, {0.5f, 0}, "corner of the part");
    expectUV(part->getQuads()[8].br, {1, 1}, "far corner of the part");
}

TEST(Scale9Sprite, MissingPictureIsAPlaceholderOrNothing) {
    SpriteWorld world;
    gx::Scale9Sprite* s = gx::Scale9Sprite::create("popup_002.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getTexture()->isPlaceholder());
    EXPECT_EQ(s->getOriginalSize(), gx::Size(64, 64));
    // From here on a missing picture makes creation return null instead of a sprite showing the 64
    // x 64 placeholder.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    zrtest::LogCapture log;
    EXPECT_EQ(gx::Scale9Sprite::create("popup_003.png"), nullptr);
    EXPECT_EQ(gx::Scale9Sprite::createWithSpriteFrameName("popup_004"), nullptr);
    EXPECT_TRUE(log.contains("popup_003.png"));
}

TEST(SpriteBatchNode, TakesOnlySpritesOfItsTexture) {
    SpriteWorld world;
    gx::Scene* scene = world.runScene();
    gx::SpriteBatchNode* batch = gx::SpriteBatchNode::create("box30.png", 29);
    ASSERT_NE(batch, nullptr);
    // Built from the batch's own texture object, which is what lets the batch accept it; the
    // sprite from another file and the plain node are refused.
    gx::Sprite* own = gx::Sprite::createWithTexture(batch->getTexture(), gx::Rect(0, 0, 10, 10));
    zrtest::LogCapture log;
    batch->addChild(own);
    batch->addChild(gx::Sprite::create("a16.png"));
    batch->addChild(gx::Node::create(), 1, 7);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(own->getParent(), batch);
    EXPECT_TRUE(log.contains("only sprites of its own texture"));
    scene->addChild(batch);
    world.step();
    // The refused children leave no trace in the drawing, and the batch adds no entry besides its
    // one sprite.
    ASSERT_EQ(world.renderer.getDrawList().size(), 1u);
    EXPECT_EQ(world.renderer.getDrawList()[0].textureName, "box30.png");
}

TEST(LayerColor, FillsItsSizeWithItsColourAndOpacity) {
    SpriteWorld world;
    gx::Scene* scene = world.runScene();
    gx::LayerColor* full = gx::LayerColor::create(gx::Color4B(0, 0, 0, 240));
    // The alpha of 0 is just the starting opacity, replaced by 90 below. The width likewise goes
    // from 18 to 20 while the height stays 300.
    gx::LayerColor* part = gx::LayerColor::create(gx::Color4B(0, 255, 0, 0), 18, 300);
    part->setPosition(600, 100);
    part->setBlendFunc(gx::BlendFunc::additive());
    scene->addChild(full);
    scene->addChild(part);
    part->setOpacity(90);
    part->changeWidth(20);
    world.step();
    // The layer without a given size fills the 640 x 960 view. The other has its lower left corner
    // at its position, unlike a sprite, which is centred there. The dump is compared as exact
    // text, so order and format count too.
    EXPECT_EQ(world.renderer.dump(),
              "solid LayerColor rect=[0, 0, 640, 960] color=rgb(0,0,0) opacity=240 blend=normal\n"
              "solid LayerColor rect=[600, 100, 20, 300] color=rgb(0,255,0) opacity=90 blend=additive\n");
}

} // namespace
