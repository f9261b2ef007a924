// The hit zones, the grey sprite, the texture scrolling action and the
// firework burst.

#include "SceneQuery.h"
#include "World.h"

#include "RVP.h"
#include "ui/ParticleFirework.h"
#include "ui/TouchArea.h"
#include "ui/UVMoveAnimation.h"
#include "ui/ZRGraySprite.h"

#include "gx/render/GLProgram.h"
#include "gx/render/NullRenderer.h"
#include "gx/render/ShaderCache.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>

namespace {

// Zones count y from the top while touches count it from the bottom, so this height is what turns
// one into the other. The window centre expected further down, (320, 480), lies at half of it.
constexpr float kWinHeight = 960;

// A touch at (x, top) with the origin at the top-left, as the zones are kept.
float touchY(float top) {
    // A place 100 below the top edge becomes a touch at y 860.
    return kWinHeight - top;
}

// The fifth argument pair of each zone is a keep flag and a group. Zone 1 starts the list with
// keep off, and zones 2 and 3 are appended with it on. Check walks the zones of the asked group in
// that order and gives the id of the first that holds the point.
TEST(TouchArea, ZonesAreTestedInOrderPerGroupAndEdgesMiss) {
    zrtest::World w;
    w.runScene();
    RVP::SetRatio();
    TouchArea area;
    area.SetCenterAndScaleSize(1, 100, 100, 50, 40, false, 0); // x 75..125, y 80..120
    // The shared strip is x 95..125, so (110, 95) lies in both zones and the earlier entry, 1, has
    // to win.
    area.SetCenterAndScaleSize(3, 120, 100, 50, 40, true, 0);  // x 95..145, overlaps 1
    area.SetCenterAndScaleSize(2, 300, 200, 100, 100, true, 1);
    struct Case {
        int group;
        float x, top;
        int id;
        bool right, up;
    } cases[] = {
        {0, 110, 95, 1, true, true},                   // 1 comes first where it overlaps 3
        {0, 90, 110, 1, false, false},                 // left of the centre, below it
        {0, 100, 100, 1, false, true},                 // the centre itself counts as upper, not right
        {0, 130, 100, 3, true, true},                  // only in 3
        {0, 75, 100, TouchArea::kMiss, false, false},  // left edge
        {0, 100, 80, TouchArea::kMiss, false, false},  // top edge
        {0, 100, 120, TouchArea::kMiss, false, false}, // bottom edge
        {0, 145, 100, TouchArea::kMiss, false, false}, // right edge of 3
        {0, 300, 200, TouchArea::kMiss, false, false}, // zone 2 is of group 1
        {1, 300, 200, 2, false, true},
        {1, 349, 151, 2, true, true},
        {1, 110, 95, TouchArea::kMiss, false, false},
        {5, 300, 200, TouchArea::kMiss, false, false},
    };
    // Bounds are exclusive: x 75 misses zone 1, while (349, 151) is just inside zone 2, which
    // spans 250..350 by 150..250. Right means strictly beyond the centre, but upper includes the
    // centre line, so a touch on the exact centre is upper and not right.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " at " << c.x << ", " << c.top);
        EXPECT_EQ(area.Check(c.group, c.x, touchY(c.top)), c.id);
        // A miss is remembered too, so the last result never keeps the id of an earlier hit.
        EXPECT_EQ(area.GetLastResult(), c.id);
        // The halves are only compared after a hit; the two flags in the miss rows are fillers.
        if (c.id != TouchArea::kMiss) {
            EXPECT_EQ(area.IsRightHalf(), c.right);
            EXPECT_EQ(area.IsUpperHalf(), c.up);
        }
    }
}

// The keep flag decides whether a call appends or starts over. Zone 2 comes with it off, so zone 1
// is dropped and (100, 100) misses.
TEST(TouchArea, WithoutKeepTheZonesStartAgainAndAThirtyFirstIsIgnored) {
    zrtest::World w;
    w.runScene();
    TouchArea area;
    area.SetCenterAndScaleSize(1, 100, 100, 50, 40, false, 0);
    area.SetCenterAndScaleSize(2, 400, 400, 50, 40, false, 0);
    EXPECT_EQ(area.Check(0, 100, touchY(100)), TouchArea::kMiss);
    EXPECT_EQ(area.Check(0, 400, touchY(400)), 2);

    // The following zones all use keep, so a zone left over here would take up one of the places
    // and the last of the row, id 29, would no longer fit.
    area.Reset();
    // Fills every place with a row of separate zones, 10 wide and 20 apart: id 0 is centred at x
    // 20, id 29 at x 600.
    for (int i = 0; i < TouchArea::kMaxButtons; ++i)
        area.SetCenterAndScaleSize(i, 20.0f + 20 * i, 50, 10, 10, true, 0);
    // Lies far below the row, so a miss at its centre can only mean that it was not taken in.
    area.SetCenterAndScaleSize(99, 320, 700, 100, 100, true, 0);
    EXPECT_EQ(area.Check(0, 320, touchY(700)), TouchArea::kMiss);
    EXPECT_EQ(area.Check(0, 20.0f + 20 * 29, touchY(50)), 29);
}

TEST(ZRGraySprite, DrawsWithTheGreyProgram) {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    gx::NullRenderer renderer;
    // The renderer is a local that dies before the world does, so the director has to be given
    // null again at the end.
    gx::Director::getInstance()->setRenderer(&renderer);
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    ZRGraySprite* grey = ZRGraySprite::create("card_001.png");
    ASSERT_NE(grey, nullptr);
    gx::GLProgram* program =
        gx::ShaderCache::getInstance()->programForKey(gx::ShaderCache::kPositionTextureGrey);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(grey->getShaderProgram(), program);
    // Vertex data reaches a shader by attribute index, so position, colour and texture coordinate
    // must sit at 0, 1 and 2.
    EXPECT_EQ(program->attributeIndex("a_position"), 0);
    EXPECT_EQ(program->attributeIndex("a_color"), 1);
    EXPECT_EQ(program->attributeIndex("a_texCoord"), 2);
    grey->setPosition(gx::Point(320, 480));
    grey->setColor(gx::Color3B(255, 0, 0));
    scene->addChild(grey);
    gx::Sprite* plain = gx::Sprite::create("card_001.png");
    scene->addChild(plain);
    w.step();
    // Two commands are expected, in the order the sprites were added. The second must be back on
    // the normal program, which shows that the grey one does not spill over to the next sprite.
    std::vector<std::string> programs;
    for (const gx::DrawCommand& c : renderer.getDrawList().commands())
        programs.push_back(c.program);
    EXPECT_EQ(programs,
              (std::vector<std::string>{program->getName(), gx::ShaderCache::kPositionTextureColor}));

    // With placeholders off, a picture that cannot be found makes create return null instead of a
    // sprite.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    EXPECT_EQ(ZRGraySprite::create("no_such_card.png"), nullptr);
    gx::Director::getInstance()->setRenderer(nullptr);
}

// The move lasts 2 seconds by (1, 0.5), so after t seconds the offset should be t/2 and t/4 at any
// step length.
TEST(UVMoveAnimation, MovesTheTextureByExactlyItsDeltaWhateverTheFrameRate) {
    for (float frame : {1.0f / 60, 1.0f / 30, 0.07f, 0.5f}) {
        SCOPED_TRACE(frame);
        zrtest::World w;
        gx::Scene* scene = w.runScene();
        gx::PictureSettings::getInstance()->setPlaceholderMode(true);
        gx::Sprite* water = gx::Sprite::create("water.png");
        ASSERT_NE(water, nullptr);
        scene->addChild(water);
        // Taken before the action runs, because the final corner is compared relative to it.
        const float u0 = water->getQuad().bl.u;
        water->runAction(UVMoveAnimation::create(2.0f, gx::Point(1, 0.5f)));
        w.step(frame);
        // The offset pushes texture coordinates out of the 0..1 range, so the texture has to
        // repeat or its edge pixels would be smeared across the sprite.
        const gx::TexParams& params = water->getTexture()->getTexParameters();
        EXPECT_EQ(params.wrapS, gx::TexWrap::Repeat);
        EXPECT_EQ(params.wrapT, gx::TexWrap::Repeat);
        EXPECT_EQ(params.minFilter, gx::TexFilter::Linear);
        EXPECT_EQ(params.magFilter, gx::TexFilter::Linear);

        // The step above already counts, so t starts at one frame. With 0.07 the loop stops at
        // 0.98, giving u 0.49; the small margin keeps rounding in the sum from dropping the last
        // step.
        float t = frame;
        while (t + frame <= 1.0f + 1e-4f) {
            w.step(frame);
            t += frame;
        }
        EXPECT_NEAR(water->getTextureUOffset(), t / 2, 1e-4f);
        EXPECT_NEAR(water->getTextureVOffset(), t / 4, 1e-4f);
        for (int i = 0; i < 10; ++i)
            w.step(frame);
        // At 60 frames a second the ten steps only reach about 1.17 s, so this one overshoots the
        // end and the offset must stop at the full delta. At 0.5 the action has ended before, and
        // the offset must stay put.
        w.step(2.0f); // well past the end
        EXPECT_FLOAT_EQ(water->getTextureUOffset(), 1.0f);
        EXPECT_FLOAT_EQ(water->getTextureVOffset(), 0.5f);
        EXPECT_FLOAT_EQ(water->getQuad().bl.u, u0 + 1.0f);
        EXPECT_EQ(water->numberOfRunningActions(), 0u);
    }
}

TEST(UVMoveAnimation, CloneRepeatsAndReverseUndoes) {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    gx::Sprite* shield = gx::Sprite::create("shield.png");
    scene->addChild(shield);
    UVMoveAnimation* move = UVMoveAnimation::create(1.0f, gx::Point(0.25f, -1));
    // Only copies of this action are run, so the reference taken here keeps it alive until the
    // release at the end.
    move->retain();
    shield->runAction(move->clone());
    w.advance(1.2f);
    EXPECT_FLOAT_EQ(shield->getTextureUOffset(), 0.25f);
    EXPECT_FLOAT_EQ(shield->getTextureVOffset(), -1.0f);
    // Reversing starts from where the offset stands: halfway through, u has gone from 0.25 to
    // 0.125, and at the end both are back at 0.
    shield->runAction(move->reverse());
    w.advance(0.5f);
    EXPECT_NEAR(shield->getTextureUOffset(), 0.125f, 1e-3f);
    w.advance(0.7f);
    EXPECT_NEAR(shield->getTextureUOffset(), 0.0f, 1e-6f);
    EXPECT_NEAR(shield->getTextureVOffset(), 0.0f, 1e-6f);

    // A node that is no sprite is left alone.
    gx::Node* plain = gx::Node::create();
    scene->addChild(plain);
    // The action has nothing to move here, yet it still has to run out and be removed.
    plain->runAction(move->clone());
    w.advance(1.2f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    move->release();
}

TEST(ParticleFirework, BurstsAllItsParticlesAtOnceAndLeavesAfterItsTime) {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    ParticleFirework* firework = ParticleFirework::createWithTotalParticles(300);
    ASSERT_NE(firework, nullptr);
    // Keeps the firework valid for the checks made after the scene has let go of it.
    firework->retain();
    EXPECT_EQ(firework->getPosition(), gx::Point(320, 480));
    EXPECT_TRUE(firework->isBlendAdditive());
    EXPECT_NE(firework->getTexture(), nullptr);
    EXPECT_EQ(firework->getDefinition().endSize, gx::ParticleDefinition::kSameAsStart);
    scene->addChild(firework);
    w.advance(0.1f);
    w.step();
    // All 300 exist at once and emission is already over, although the particles live on.
    EXPECT_EQ(firework->getParticleCount(), 300u);
    EXPECT_FALSE(firework->isActive());

    // About 29.6 s in, it is still on the scene; 0.6 s later it has removed itself, so its time
    // ends near 30 s.
    w.advance(29.5f);
    EXPECT_EQ(firework->getParent(), scene);
    w.advance(0.6f);
    EXPECT_EQ(firework->getParent(), nullptr);
    EXPECT_EQ(firework->numberOfRunningActions(), 0u);
    firework->release();
}

TEST(ParticleFirework, ColourPresetsChangeOnlyTheStartColour) {
    zrtest::World w;
    w.runScene();
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    struct Case {
        int preset;
        gx::Color4F start, variance;
    } cases[] = {
        {1, {0.3f, 0.9f, 0.3f, 1.0f}, {0.3f, 0.4f, 0.3f, 0}},
        {2, {0.3f, 0.3f, 0.9f, 1.0f}, {0.3f, 0.3f, 0.4f, 0}},
        {3, {0.9f, 0.3f, 0.3f, 1.0f}, {0.4f, 0.3f, 0.3f, 0}},
        {0, {0.9f, 0.9f, 0.3f, 1.0f}, {0.4f, 0.4f, 0.3f, 0}},
        {4, {0.9f, 0.9f, 0.3f, 1.0f}, {0.4f, 0.4f, 0.3f, 0}},
    };
    // Presets 1, 2 and 3 are green, blue and red; 0 and 4 stand for numbers outside that range and
    // both give yellow. Each row uses a new firework, and the end colour stays opaque black
    // without variance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        ParticleFirework* firework = ParticleFirework::createWithTotalParticles(500);
        firework->setColor(c.preset);
        const gx::ParticleDefinition& d = firework->getDefinition();
        EXPECT_EQ(d.startColor, c.start);
        EXPECT_EQ(d.startColorVariance, c.variance);
        EXPECT_EQ(d.endColor, gx::Color4F(0, 0, 0, 1));
        EXPECT_EQ(d.endColorVariance, gx::Color4F(0, 0, 0, 0));
    }
}

} // namespace
