/*
 * Builds small scenes, steps the world with a renderer that records draw commands, and compares
 * the recorded list with rectangles worked out by hand. The fixture writes solid pictures of known
 * sizes first, so positions and texture coordinates follow from plain arithmetic. Commands are
 * listed in drawing order, and the tests rely on that to find a command by its index.
 */
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/scene/TransitionFade.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The base class is constructed first, so the writable directory is there when the pictures are
// written and the search path is set.
struct DrawWorld : zrtest::World {
    DrawWorld() {
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        zrtest::writeSolidPng(writableDir(), "a16.png", 16, 16);
        zrtest::writeSolidPng(writableDir(), "b40x20.png", 40, 20);
        zrtest::writeSolidPng(writableDir(), "box30.png", 30, 30);
        gx::Director::getInstance()->setRenderer(&renderer);
    }
    gx::NullRenderer renderer;
};

TEST(DrawList, ASmallSceneListsEachQuadAtItsWorldRectangle) {
    DrawWorld world;
    gx::Scene* scene = world.runScene();
    // A negative order puts the layer behind its siblings, so it is the first command although it
    // is not the deepest child.
    scene->addChild(gx::LayerColor::create(gx::Color4B(0, 0, 0, 128)), -1);
    // A frame at the centre, twice the size.
    gx::Node* frame = gx::Node::create();
    frame->setPosition(320, 480);
    frame->setScale(2);
    scene->addChild(frame);
    gx::Sprite* icon = gx::Sprite::create("a16.png");
    // Through the frame the centre lands at 320 + 2 * 10 = 340 and 480 + 2 * 20 = 520; the doubled
    // size of 32 then gives a lower left corner of (324, 504).
    icon->setPosition(10, 20);
    frame->addChild(icon);
    gx::Scale9Sprite* box = gx::Scale9Sprite::create("box30.png");
    // Doubled, the box is 200x100 around (320, 280). Its 10-pixel corners become 20, which leaves
    // 160x60 for the middle piece; the nine pieces are listed row by row from the top.
    box->setPreferredSize(gx::Size(100, 50));
    box->setPosition(0, -100);
    frame->addChild(box);
    gx::Label* title = gx::Label::create("Hi", "gothic.ttf", 24);
    title->setPosition(0, 100);
    title->setColor(gx::Color3B(255, 200, 0));
    frame->addChild(title);
    gx::Sprite* turned = gx::Sprite::create("b40x20.png");
    turned->setPosition(100, 800);
    turned->setRotation(90);
    // The higher order makes this the last command, after everything under the frame.
    scene->addChild(turned, 5);
    gx::Sprite* hidden = gx::Sprite::create("a16.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    world.step();

    const gx::DrawList& list = world.renderer.getDrawList();
    // One layer, one icon, nine pieces of the box, one label and one turned sprite make 13; the
    // invisible sprite adds nothing.
    ASSERT_EQ(list.size(), 13u) << world.renderer.dump();
    std::istringstream lines(world.renderer.dump());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    const std::string white = " color=rgb(255,255,255) opacity=255 blend=normal";
    // Only the first eleven lines are spelled out in full, as the label's size depends on the
    // font.
    std::vector<std::string> expected = {
        "solid LayerColor rect=[0, 0, 640, 960] color=rgb(0,0,0) opacity=128 blend=normal",
        "quad Sprite tex=a16.png rect=[324, 504, 32, 32] uv=(0,0)-(1,1)" + white,
        "quad Scale9Sprite tex=box30.png rect=[220, 310, 20, 20] uv=(0,0)-(0.333,0.333)" + white,
        "quad Scale9Sprite tex=box30.png rect=[240, 310, 160, 20] uv=(0.333,0)-(0.667,0.333)" + white,
        "quad Scale9Sprite tex=box30.png rect=[400, 310, 20, 20] uv=(0.667,0)-(1,0.333)" + white,
        "quad Scale9Sprite tex=box30.png rect=[220, 250, 20, 60] uv=(0,0.333)-(0.333,0.667)" + white,
        "quad Scale9Sprite tex=box30.png rect=[240, 250, 160, 60] uv=(0.333,0.333)-(0.667,0.667)" + white,
        "quad Scale9Sprite tex=box30.png rect=[400, 250, 20, 60] uv=(0.667,0.333)-(1,0.667)" + white,
        "quad Scale9Sprite tex=box30.png rect=[220, 230, 20, 20] uv=(0,0.667)-(0.333,1)" + white,
        "quad Scale9Sprite tex=box30.png rect=[240, 230, 160, 20] uv=(0.333,0.667)-(0.667,1)" + white,
        "quad Scale9Sprite tex=box30.png rect=[400, 230, 20, 20] uv=(0.667,0.667)-(1,1)" + white,
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(all[i], expected[i]) << "line " << i;

    // The label is its texture's quad, as big as it measured, centred on its position.
    const gx::DrawCommand& label = list[11];
    EXPECT_EQ(label.kind, gx::DrawCommand::Kind::Label);
    EXPECT_EQ(label.textureName, "label:Hi");
    const gx::Size s = title->getContentSize();
    EXPECT_GT(s.width, 0);
    // The label's centre is at (320, 480 + 2 * 100) = (320, 680). Half of the doubled size is the
    // size itself, hence one width and one height are taken off.
    EXPECT_EQ(label.worldRect(), gx::Rect(320 - s.width, 680 - s.height, 2 * s.width, 2 * s.height));
    EXPECT_EQ(label.color(), gx::Color4B(255, 200, 0, 255));
    EXPECT_EQ(label.texture->getContentSize(), s);
    // Turned a quarter: the world rectangle stands upright.
    EXPECT_EQ(all[12], "quad Sprite tex=b40x20.png rect=[90, 780, 20, 40] uv=(0,0)-(1,1)" + white);
}

TEST(DrawList, FadeCoversTheScreenWithItsColour) {
    DrawWorld world;
    world.runScene();
    gx::Scene* next = gx::Scene::create();
    next->addChild(gx::Sprite::create("a16.png"));
    gx::Director::getInstance()->replaceScene(
        gx::TransitionFade::create(1.0f, next, gx::Color3B(255, 255, 255)));
    // Half of the closing phase has passed, so the cover is about half opaque, and it comes last
    // in the list to lie over the scene.
    world.advance(0.25f);
    const gx::DrawList& list = world.renderer.getDrawList();
    ASSERT_FALSE(list.empty());
    const gx::DrawCommand& cover = list[list.size() - 1];
    EXPECT_EQ(cover.kind, gx::DrawCommand::Kind::Solid);
    EXPECT_EQ(cover.source, "TransitionFade");
    EXPECT_EQ(cover.worldRect(), gx::Rect(0, 0, 640, 960));
    EXPECT_EQ(cover.color().r, 255);
    EXPECT_NEAR(cover.color().a, 128, 10);
    // Half-way the new scene shows under the cover.
    world.advance(0.5f);
    // The list is held by reference, so it now shows the frame at about 0.75 s: the new scene's
    // sprite, then the cover.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].textureName, "a16.png");
}

} // namespace
