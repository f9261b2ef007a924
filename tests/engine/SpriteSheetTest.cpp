/*
 * Checks how sprite sheets get from property list text to drawable sprites. The parser turns the
 * text into a tree of values, and the frame cache reads frames from that tree in four formats and
 * ties them to a texture beside the sheet. Sprites then take their size, corner positions and
 * texture coordinates from a frame. A list or sheet with an error must leave nothing behind,
 * neither a partial value nor a single frame. Tests of sheets write their files into the world's
 * writable directory first, since that is where the cache finds them.
 */
#include "LogCapture.h"
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/platform/PlistParser.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/SpriteFrameCache.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>
#include <string>

namespace {

gx::SpriteFrameCache* frames() {
    return gx::SpriteFrameCache::getInstance();
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist SYSTEM \"plist.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

TEST(PlistParser, ReadsEveryKindOfValue) {
    gx::PlistValue v;
    std::string error;
    // One dictionary covers each value kind along with the awkward spellings: a comment between
    // entries, escaped characters, spaces around a number, and self-closing elements.
    ASSERT_TRUE(gx::PlistParser::parse(plist(R"(<dict>
  <!-- a comment -->
  <key>name</key><string>a &amp; b &lt;c&gt; &#xAC00;</string>
  <key>count</key><integer> 42 </integer>
  <key>scale</key><real>-1.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>empty</key><string/>
  <key>list</key><array><integer>1</integer><dict/><array/></array>
  <key>rect</key><string>{{2, 3}, {40, 50}}</string>
</dict>)"),
                                       v, error))
        << error;
    // The character reference AC00 must come out as UTF-8, which takes the three bytes EA B0 80.
    EXPECT_EQ(v["name"].asString(), "a & b <c> \xea\xb0\x80");
    EXPECT_EQ(v["count"].asInt(), 42);
    EXPECT_FLOAT_EQ(v["scale"].asFloat(), -1.5f);
    EXPECT_TRUE(v["on"].asBool());
    // The default passed here is true, so false can only come from the file. The empty string
    // below is checked in the same way against the default "x".
    EXPECT_FALSE(v["off"].asBool(true));
    EXPECT_TRUE(v.has("empty"));
    EXPECT_EQ(v["empty"].asString("x"), "");
    ASSERT_EQ(v["list"].size(), 3u);
    EXPECT_TRUE(v["list"].at(1).isDict());
    EXPECT_EQ(v["rect"].asRect(), gx::Rect(2, 3, 40, 50));
    // Looking up a missing key gives an empty value and no error, so callers can chain lookups
    // without testing each one.
    EXPECT_TRUE(v["nothing"].isNone());
    // The order of the file is kept.
    EXPECT_EQ(v.entries().front().first, "name");
}

TEST(PlistParser, RejectsMalformedListsWithTheLine) {
    std::string deep;
    // None of the 200 arrays is closed, so the text is also incomplete. The depth error has to
    // come first, before the parser reaches the end of the input.
    for (int i = 0; i < 200; ++i)
        deep += "<array>";
    // The last field is a piece of the expected message, so the wording around it is free to
    // change.
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"unclosed dict", plist("<dict><key>a</key><string>b</string>"), "expected"},
        {"value without key", plist("<dict><string>b</string></dict>"), "expected <key>"},
        {"unknown element", plist("<dict><key>a</key><colour>red</colour></dict>"), "unknown element"},
        {"bad entity", plist("<string>&bogus;</string>"), "unknown entity"},
        {"mismatched close", plist("<array></dict>"), "expected </array>"},
        {"trailing text", plist("<string>a</string>") + "<string>b</string>", "after the end"},
        {"too deep", plist(deep), "nested too deeply"},
        {"not xml", "hello", "expected a tag"},
    };
    for (const Case& c : cases) {
        gx::PlistValue v;
        std::string error;
        EXPECT_FALSE(gx::PlistParser::parse(c.text, v, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("(line "), std::string::npos) << c.what;
        // The value must stay empty even if part of the text was good: the unclosed dictionary has
        // already given a complete entry when the error appears.
        EXPECT_TRUE(v.isNone()) << c.what;
    }
}

// A world with one 128 x 64 sheet picture. The texture coordinates expected below are pixel
// positions divided by these two sizes.
struct SheetWorld : zrtest::World {
    SheetWorld() {
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        zrtest::writeSolidPng(writableDir(), "sheets/ui.png", 128, 64);
    }
    // Writes a sheet under the writable directory. Using the same name again replaces the text,
    // and the bad-sheet cases depend on that.
    void sheet(const std::string& name, const std::string& text) {
        zrtest::writeText(writableDir() + name, text);
    }
};

// Frame "hero" is 20 x 30 shown, trimmed from 24 x 36 with its centre 1 right
// and 2 up; frame "rot" is 10 x 40 shown, stored turned at (60, 4).
TEST(SpriteFrameCache, ReadsTheSheetFormatsSheetToolsWrite) {
    // The same frames written in each format. Format 0 has a key for every number and an original
    // height of -36, whose sign must be dropped. Formats 1 and 2 pack the numbers into strings,
    // and 2 adds rotation. Format 3 uses other key names and adds aliases.
    struct Case {
        int format;
        std::string frames;
    } cases[] = {
        {0, R"(<key>hero</key><dict><key>x</key><integer>2</integer><key>y</key><integer>4</integer>
                <key>width</key><integer>20</integer><key>height</key><integer>30</integer>
                <key>offsetX</key><real>1</real><key>offsetY</key><real>2</real>
                <key>originalWidth</key><integer>24</integer><key>originalHeight</key><integer>-36</integer></dict>)"},
        {1, R"(<key>hero</key><dict><key>frame</key><string>{{2,4},{20,30}}</string>
                <key>offset</key><string>{1,2}</string><key>sourceSize</key><string>{24,36}</string></dict>)"},
        {2, R"(<key>hero</key><dict><key>frame</key><string>{{2,4},{20,30}}</string>
                <key>offset</key><string>{1,2}</string><key>rotated</key><false/>
                <key>sourceColorRect</key><string>{{3,1},{20,30}}</string>
                <key>sourceSize</key><string>{24,36}</string></dict>
               <key>rot</key><dict><key>frame</key><string>{{60,4},{10,40}}</string>
                <key>offset</key><string>{0,0}</string><key>rotated</key><true/>
                <key>sourceSize</key><string>{10,40}</string></dict>)"},
        {3, R"(<key>hero</key><dict><key>spriteSize</key><string>{20,30}</string>
                <key>spriteOffset</key><string>{1,2}</string><key>spriteSourceSize</key><string>{24,36}</string>
                <key>textureRect</key><string>{{2,4},{20,30}}</string><key>textureRotated</key><false/>
                <key>aliases</key><array><string>hero_alias</string></array></dict>
               <key>rot</key><dict><key>spriteSize</key><string>{10,40}</string>
                <key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{10,40}</string>
                <key>textureRect</key><string>{{60,4},{40,10}}</string><key>textureRotated</key><true/>
                <key>aliases</key><array/></dict>)"},
    };
    for (const Case& c : cases) {
        SheetWorld world;
        world.sheet("sheets/ui.plist", plist("<dict><key>frames</key><dict>" + c.frames +
                                             "</dict><key>metadata</key><dict><key>format</key><integer>" +
                                             std::to_string(c.format) +
                                             "</integer><key>textureFileName</key><string>ui.png</string>"
                                             "</dict></dict>"));
        ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/ui.plist")) << c.format;
        gx::SpriteFrame* hero = frames()->spriteFrameByName("hero");
        ASSERT_NE(hero, nullptr) << c.format;
        EXPECT_EQ(hero->getRect(), gx::Rect(2, 4, 20, 30)) << c.format;
        EXPECT_EQ(hero->getOffset(), gx::Point(1, 2)) << c.format;
        EXPECT_EQ(hero->getOriginalSize(), gx::Size(24, 36)) << c.format;
        EXPECT_FALSE(hero->isRotated()) << c.format;
        // The sheet names only "ui.png", so the texture is looked up in the sheet's own directory.
        EXPECT_EQ(hero->getTexture()->getName(), "sheets/ui.png") << c.format;

        // A sprite of the trimmed frame keeps the untrimmed size and sits by the offset.
        gx::Sprite* s = gx::Sprite::createWithSpriteFrameName("hero");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), gx::Size(24, 36));
        // The trimming is split evenly and then the offset is added: (24 - 20) / 2 + 1 = 3 and (36
        // - 30) / 2 + 2 = 5. The top-right corner is 20 and 30 further on, at (23, 35).
        EXPECT_EQ(s->getQuad().bl.pos, gx::Point(3, 5));
        EXPECT_EQ(s->getQuad().tr.pos, gx::Point(23, 35));
        // Texture v runs down from the top of the picture, so the top edge is 4 / 64 and the
        // bottom edge (4 + 30) / 64. Positions run upwards, which is why the top corners have the
        // smaller v.
        EXPECT_FLOAT_EQ(s->getQuad().tl.u, 2.0f / 128);
        EXPECT_FLOAT_EQ(s->getQuad().tl.v, 4.0f / 64);
        EXPECT_FLOAT_EQ(s->getQuad().br.u, 22.0f / 128);
        EXPECT_FLOAT_EQ(s->getQuad().br.v, 34.0f / 64);

        // Only the samples for formats 2 and 3 include a turned frame.
        if (c.format >= 2) {
            gx::SpriteFrame* rot = frames()->spriteFrameByName("rot");
            ASSERT_NE(rot, nullptr);
            EXPECT_TRUE(rot->isRotated());
            // Format 2 writes the size as shown, 10 x 40, and format 3 the block as stored, 40 x
            // 10. Both must be reported as shown, or the sprite's size would depend on the format.
            EXPECT_EQ(rot->getRect(), gx::Rect(60, 4, 10, 40));
            gx::Sprite* r = gx::Sprite::createWithSpriteFrame(rot);
            EXPECT_EQ(r->getContentSize(), gx::Size(10, 40));
            // Stored turned a quarter clockwise in a 40 x 10 block: the top-left
            // corner of the picture is the block's top-right.
            const gx::TexturedQuad& q = r->getQuad();
            // The block spans x 60 to 60 + 40 = 100 and y 4 to 4 + 10 = 14. Going down the picture
            // means going left in the block, so the bottom-left corner is at (60, 4) and the
            // bottom-right at (60, 14).
            EXPECT_FLOAT_EQ(q.tl.u, 100.0f / 128);
            EXPECT_FLOAT_EQ(q.tl.v, 4.0f / 64);
            EXPECT_FLOAT_EQ(q.bl.u, 60.0f / 128);
            EXPECT_FLOAT_EQ(q.bl.v, 4.0f / 64);
            EXPECT_FLOAT_EQ(q.br.u, 60.0f / 128);
            EXPECT_FLOAT_EQ(q.br.v, 14.0f / 64);
        }
        if (c.format == 3) {
            // An alias leads to the same frame object, not to a copy of it.
            EXPECT_EQ(frames()->spriteFrameByName("hero_alias"), hero);
        }
    }
}

TEST(SpriteFrameCache, ABadSheetAddsNothing) {
    SheetWorld world;
    // Placeholder mode is turned off so that the missing picture counts as an error and nothing
    // stands in for it.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    // A valid frame that comes first in three of the cases. If frames were added as they were
    // read, this one would be left in the cache when the later error turned up.
    const std::string good = R"(<key>a</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>
        <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>)";
    const std::string meta =
        "<key>metadata</key><dict><key>format</key><integer>1</integer><key>textureFileName</key>"
        "<string>ui.png</string></dict>";
    struct Case {
        const char* what;
        std::string text;
        const char* log;
    } cases[] = {
        {"frame without size",
         plist("<dict><key>frames</key><dict>" + good +
               "<key>b</key><dict><key>frame</key><string>{{0,0},{0,0}}</string></dict>"
               "</dict>" +
               meta + "</dict>"),
         "frame b is malformed"},
        {"unknown format",
         plist("<dict><key>frames</key><dict>" + good +
               "</dict><key>metadata</key><dict><key>format</key><integer>9</integer>"
               "<key>textureFileName</key><string>ui.png</string></dict></dict>"),
         "format 9"},
        {"texture missing",
         plist("<dict><key>frames</key><dict>" + good +
               "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
               "<key>textureFileName</key><string>gone.png</string></dict></dict>"),
         "no texture sheets/gone.png"},
        {"not a plist", "frames", "PlistParser"},
    };
    for (const Case& c : cases) {
        zrtest::LogCapture log;
        world.sheet("sheets/bad.plist", c.text);
        EXPECT_FALSE(frames()->addSpriteFramesWithFile("sheets/bad.plist")) << c.what;
        // Both checks are needed: the first would catch the good frame left behind, the count
        // would catch any other.
        EXPECT_EQ(frames()->spriteFrameByName("a"), nullptr) << c.what;
        EXPECT_EQ(frames()->getFrameCount(), 0u) << c.what;
        EXPECT_TRUE(log.contains(c.log)) << c.what;
    }
}

// Without metadata: format 0, and the texture named after the sheet.
TEST(SpriteFrameCache, SheetWithoutMetadataUsesItsOwnNameAndResetEmptiesTheCache) {
    SheetWorld world;
    zrtest::writeSolidPng(world.writableDir(), "sheets/plain.png", 16, 16);
    world.sheet("sheets/plain.plist", plist(R"(<dict><key>frames</key><dict><key>f</key><dict>
                  <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
                  <key>width</key><integer>8</integer><key>height</key><integer>8</integer>
                  </dict></dict></dict>)"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/plain.plist"));
    EXPECT_EQ(frames()->spriteFrameByName("f")->getTexture()->getName(), "sheets/plain.png");
    // The sheet gives no original size, so the frame counts as untrimmed and takes the size it is
    // shown at.
    EXPECT_EQ(frames()->spriteFrameByName("f")->getOriginalSize(), gx::Size(8, 8));
    frames()->removeSpriteFramesFromFile("sheets/plain.plist");
    EXPECT_EQ(frames()->spriteFrameByName("f"), nullptr);
    // Loading must work again after the removal, so the cache can't go on treating the sheet as
    // loaded. It also fills the cache, which gives the reset something to empty.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/plain.plist"));
    gx::Director::getInstance()->reset();
    EXPECT_EQ(frames()->getFrameCount(), 0u);
}

TEST(SpriteFrameCache, UnknownFrameNameIsAPlaceholderSpriteOnlyInPlaceholderMode) {
    SheetWorld world;
    // No sheet has been loaded, so the name can't be found. The mode is still on at this point and
    // turns the miss into a sprite.
    gx::Sprite* s = gx::Sprite::createWithSpriteFrameName("icon_07.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getTexture()->isPlaceholder());
    // The placeholder's texture carries the requested name, so it is still possible to tell which
    // picture was wanted.
    EXPECT_EQ(s->getTexture()->getName(), "icon_07.png");
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    zrtest::LogCapture log;
    // With the mode off the same kind of miss gives null, so callers have to check the result. The
    // log names the frame.
    EXPECT_EQ(gx::Sprite::createWithSpriteFrameName("icon_08.png"), nullptr);
    EXPECT_TRUE(log.contains("no sprite frame named icon_08.png"));
}

} // namespace
