// A missing picture that the layout scales, mirrors or turns over still
// reads: its placeholder is drawn from one written at the size it shows,
// the right way round, whatever the flips and scales above it; one shown as
// it is draws its own placeholder.

#include "World.h"

#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(PlaceholderSprite, ScaledMirroredAndOverturnedPicturesReadTheRightWayRound) {
    zrtest::World world;
    gx::NullRenderer renderer;
    gx::Director::getInstance()->setRenderer(&renderer);
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    struct Case {
        const char* what;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
        gx::Size drawn; // of the texture the quad is drawn from
    } cases[] = {
        {"as it is", 1, 1, 0, false, false, {64, 64}},
        {"stretched tall", 0.5f, 6, 0, false, false, {32, 384}},
        {"flipped", 1, 1, 0, true, false, {64, 64}},
        {"flipped both ways", 1, 1, 0, true, true, {64, 64}},
        {"mirrored by its scale", -2, 1, 0, false, false, {128, 64}},
        {"turned over", 1, 1, 180, false, false, {64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gx::Scene* scene = gx::Scene::create();
        gx::Sprite* s = gx::Sprite::create("ui/zr_banner_missing.png");
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->getTexture()->isPlaceholder());
        s->setPosition(320, 480);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        scene->addChild(s);
        gx::Director* director = gx::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        world.step();
        ASSERT_EQ(renderer.getDrawList().size(), 1u);
        const gx::DrawCommand& d = renderer.getDrawList()[0];
        ASSERT_NE(d.texture, nullptr);
        EXPECT_EQ(d.texture->getContentSize(), c.drawn);
        if (c.drawn == gx::Size(64, 64) && c.scaleX == 1 && !c.flipX && c.rotation == 0) {
            EXPECT_EQ(d.texture, s->getTexture()) << "shown as it is: its own placeholder";
        }
        // The left of the world shows the picture's left, its top the picture's top.
        const gx::QuadVertex* v[] = {&d.quad.bl, &d.quad.br, &d.quad.tl, &d.quad.tr};
        const auto left = *std::min_element(std::begin(v), std::end(v),
                                            [](auto* a, auto* b) { return a->pos.x < b->pos.x; });
        const auto top = *std::max_element(std::begin(v), std::end(v),
                                           [](auto* a, auto* b) { return a->pos.y < b->pos.y; });
        EXPECT_NEAR(left->u, 0, 1e-4);
        EXPECT_NEAR(top->v, 0, 1e-4);
    }
}

} // namespace
