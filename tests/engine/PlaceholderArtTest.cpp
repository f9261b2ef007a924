#include "World.h"

#include "gx/core/Color.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PlaceholderArt.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using gx::Color3B;
using gx::PlaceholderArt;

Color3B rgbAt(gx::Texture2D* t, int x, int y) {
    uint32_t p = t->pixelAt(x, y);
    return Color3B(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16),
                   static_cast<uint8_t>(p >> 8));
}

// Pixels of the box's inside that are not its fill: the written name.
int writtenPixels(gx::Texture2D* t, const std::string& name) {
    const Color3B fill = PlaceholderArt::fillColour(name);
    const int fw = PlaceholderArt::frameWidth(t->getPixelsWide(), t->getPixelsHigh());
    int n = 0;
    for (int y = fw; y < t->getPixelsHigh() - fw; ++y)
        for (int x = fw; x < t->getPixelsWide() - fw; ++x)
            if (rgbAt(t, x, y) != fill)
                n++;
    return n;
}

TEST(PlaceholderArt, BaseNamesDropFoldersAndExtensions) {
    struct Case {
        const char* name;
        const char* base;
    };
    const Case cases[] = {
        {"ui/btn_ok.png", "btn_ok"}, {"btn_ok.png", "btn_ok"},       {"p_card2/0123.dat", "0123"},
        {"noext", "noext"},          {"a\\b\\c.jpg", "c"},           {".hidden", ".hidden"},
        {"dir.v2/file", "file"},     {"many.dots.png", "many.dots"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceholderArt::baseName(c.name), c.base) << c.name;
}

TEST(PlaceholderArt, EachNameHasItsOwnColourAndTheBoxReadsItsName) {
    zrtest::World world;
    const std::string names[] = {"ui/btn_ok.png", "ui/btn_cancel.png", "title/logo.png", "bg/hub_back.png",
                                 "p_card2/0001.dat"};
    std::set<std::tuple<int, int, int>> colours;
    for (const std::string& name : names) {
        gx::Texture2D* t = gx::Texture2D::createPlaceholder(name, gx::Size(120, 64));
        ASSERT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getName(), name);
        const Color3B fill = PlaceholderArt::fillColour(name), frame = PlaceholderArt::frameColour(name);
        EXPECT_EQ(PlaceholderArt::fillColour(name), fill) << "the same name, the same colour";
        colours.insert({fill.r, fill.g, fill.b});
        // Framed: the edges in the frame colour, a corner of the inside filled.
        for (auto [x, y] :
             {std::pair{0, 0}, {119, 0}, {0, 63}, {119, 63}, {1, 30}, {60, 1}, {118, 30}, {60, 62}})
            EXPECT_EQ(rgbAt(t, x, y), frame) << name << " at " << x << "," << y;
        EXPECT_EQ(rgbAt(t, 3, 3), fill) << name;
        EXPECT_NE(fill, frame) << name;
        // The name is written inside, in a colour that stands out.
        EXPECT_GT(writtenPixels(t, name), 40) << name;
        EXPECT_NE(PlaceholderArt::textColour(name), fill) << name;
    }
    EXPECT_EQ(colours.size(), std::size(names));
    // Folders do not count: a picture under a fresh data folder looks the same from run to run.
    EXPECT_EQ(PlaceholderArt::fillColour("/tmp/zr-host-Ab12/Qelmark/p_town/town12.png"),
              PlaceholderArt::fillColour("/tmp/zr-host-Zq98/Qelmark/p_town/town12.png"));

    // Without a name, or too small for text, only the framed box.
    EXPECT_EQ(writtenPixels(gx::Texture2D::createPlaceholder("", gx::Size(64, 64)), ""), 0);
    EXPECT_EQ(writtenPixels(gx::Texture2D::createPlaceholder("tiny.png", gx::Size(8, 8)), "tiny.png"), 0);
}

TEST(PlaceholderArt, MissingPicturesTakeTheSizeTheCallerAsksFor) {
    zrtest::World world;
    gx::TextureCache* cache = gx::TextureCache::getInstance();

    // The standard size for a plain picture, kept under its name.
    gx::Sprite* plain = gx::Sprite::create("ui/icon.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture()->getContentSize(), gx::Size(64, 64));
    EXPECT_EQ(cache->textureForKey("ui/icon.png"), plain->getTexture());

    // A rectangle asked of a missing picture: a whole box of that size, so
    // that its frame and name show.
    gx::Sprite* part = gx::Sprite::create("ui/bar.png", gx::Rect(32, 0, 200, 40));
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->getTexture()->isPlaceholder());
    EXPECT_EQ(part->getTexture()->getContentSize(), gx::Size(200, 40));
    EXPECT_EQ(part->getContentSize(), gx::Size(200, 40));
    EXPECT_EQ(part->getTextureRect(), gx::Rect(0, 0, 200, 40));
    EXPECT_EQ(rgbAt(part->getTexture(), 199, 39), PlaceholderArt::frameColour("ui/bar.png"));
    EXPECT_EQ(gx::Sprite::create("ui/bar.png", gx::Rect(0, 0, 200, 40))->getTexture(), part->getTexture());

    struct Case {
        const char* name;
        gx::Rect rect, insets;
        gx::Size picture;
    };
    const Case cases[] = {
        // Caps as wide on the far side as the insets give on the near one.
        {"pop_a.png", {}, {20, 20, 24, 24}, {64, 64}},
        {"pop_b.png", {}, {40, 30, 100, 20}, {180, 80}},
        {"pop_d.png", {}, {12, 12, 40, 20}, {64, 44}},
        // No insets: the standard box.
        {"pop_e.png", {}, {}, {64, 64}},
        {"pop_c.png", {0, 0, 90, 50}, {20, 10, 50, 30}, {90, 50}},
    };
    for (const Case& c : cases) {
        gx::Scale9Sprite* s = gx::Scale9Sprite::create(c.name, c.rect, c.insets);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->getOriginalSize(), c.picture) << c.name;
        // The stretched middle would smear a name: the box is framed and plain.
        EXPECT_EQ(writtenPixels(s->getTexture(), c.name), 0) << c.name;
        EXPECT_EQ(rgbAt(s->getTexture(), 0, 0), PlaceholderArt::frameColour(c.name)) << c.name;
        s->setPreferredSize(gx::Size(623, 101));
        // The top-left corner keeps the inset's size (without insets, a third
        // of the picture) at any preferred size.
        const bool none = c.insets.size.width == 0;
        const gx::TexturedQuad& corner = s->getQuads()[0];
        EXPECT_FLOAT_EQ(corner.tr.pos.x - corner.tl.pos.x, none ? c.picture.width / 3 : c.insets.getMinX())
            << c.name;
        EXPECT_FLOAT_EQ(corner.tl.pos.y - corner.bl.pos.y, none ? c.picture.height / 3 : c.insets.getMinY())
            << c.name;
    }
}

} // namespace
