/*
 * Builds small PNG and JPEG files in memory, feeds them to gx::Image and compares size, pixels and
 * log text with what went in. The scrambled .dat tests write such a file to the world's writable
 * directory and load it by two routes: directly, with an explicit key, and through TextureCache,
 * which takes its key from the PictureSettings singleton. The settings therefore have to be in
 * place before the cache is asked. Tests that touch files or settings start with a zrtest::World;
 * the two that decode from memory need none.
 */
#include "LogCapture.h"
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"
#include "gx/texture/Image.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using zrtest::encodeJpeg;
using zrtest::encodePng;
using zrtest::patternPixels;

// Reads the settings at the moment of the call, so setScrambleKey and setScrambleMask have to come
// first.
gx::ScrambleKey settingsKey() {
    return gx::PictureSettings::getInstance()->getScrambleKey();
}

TEST(Image, DecodesWhatItCanAndFailsCleanlyOnTheRest) {
    const std::vector<uint8_t> px = patternPixels(7, 5, 1);
    const std::vector<uint8_t> png = encodePng(px, 7, 5);
    // The first half still begins like a proper PNG, so this case covers a file that looks right
    // at the start but ends too soon, unlike the bytes of another format below.
    std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::vector<uint8_t> jpeg = encodeJpeg(zrtest::solidPixels(16, 8, 250, 10, 10, 255), 16, 8, 95);
    std::vector<uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    const std::vector<uint8_t> garbage = {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        int w, h;
    } cases[] = {
        {"png", png, true, 7, 5},
        {"png cut in half", truncatedPng, false, 0, 0},
        {"jpeg", jpeg, true, 16, 8},
        {"jpeg cut in half", truncatedJpeg, false, 0, 0},
        {"another format", garbage, false, 0, 0},
        {"empty file", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // A new log and image per case keep an earlier failure's message or pixels from answering
        // for a later case.
        zrtest::LogCapture log;
        gx::Image image;
        EXPECT_EQ(image.initWithEncodedData(c.bytes.data(), c.bytes.size(), c.what), c.ok) << c.what;
        EXPECT_EQ(image.getWidth(), c.w) << c.what;
        EXPECT_EQ(image.getHeight(), c.h) << c.what;
        EXPECT_EQ(image.empty(), !c.ok) << c.what;
        // A failure says which file it was.
        EXPECT_EQ(log.contains(c.what), !c.ok) << c.what;
    }
}

TEST(Image, PngPixelsComeOutAsWrittenAndJpegCloseToThem) {
    const std::vector<uint8_t> px = patternPixels(9, 4, 2);
    const std::vector<uint8_t> png = encodePng(px, 9, 4);
    gx::Image image;
    ASSERT_TRUE(image.initWithEncodedData(png.data(), png.size(), "p.png"));
    // There are four bytes per pixel in the order R, G, B, A, so pixel (1, 0) starts at px[4].
    // pixelAt packs them with red in the top byte and alpha in the lowest.
    EXPECT_EQ(image.getData(), px);
    // Row 0 is the top row of the file.
    EXPECT_EQ(image.pixelAt(1, 0),
              (uint32_t(px[4]) << 24) | (uint32_t(px[5]) << 16) | (uint32_t(px[6]) << 8) | px[7]);

    const std::vector<uint8_t> jpeg = encodeJpeg(zrtest::solidPixels(16, 16, 40, 180, 90, 255), 16, 16, 95);
    // The same image is initialised a second time, so the JPEG has to replace the 9 x 4 pixels of
    // the PNG; (8, 8) would lie outside those.
    ASSERT_TRUE(image.initWithEncodedData(jpeg.data(), jpeg.size(), "p.jpg"));
    uint32_t p = image.pixelAt(8, 8);
    // JPEG is lossy, hence the tolerance of 4 per colour channel. It stores no alpha, so that byte
    // has to be exactly 255.
    EXPECT_NEAR(static_cast<int>(p >> 24), 40, 4);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 180, 4);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 90, 4);
    EXPECT_EQ(p & 0xff, 0xffu);
}

TEST(Image, ScrambledDatDecodesToTheSamePixels) {
    zrtest::World world;
    const std::string key = "QzB7wR2nM5tY8uK3pLs"; // 19 characters
    ASSERT_EQ(key.size(), gx::PictureSettings::kKeyLength);
    gx::PictureSettings::getInstance()->setScrambleKey(key);
    gx::PictureSettings::getInstance()->setScrambleMask(0xa7);
    const std::vector<uint8_t> px = patternPixels(33, 21, 3);
    // The same picture is stored under a lower-case and an upper-case extension, because both have
    // to be treated as scrambled.
    zrtest::writeBytes(world.writableDir() + "p_card2/c001.dat",
                       zrtest::scramble(encodePng(px, 33, 21), key, 0xa7));
    zrtest::writeBytes(world.writableDir() + "p_card2/C002.DAT",
                       zrtest::scramble(encodePng(px, 33, 21), key, 0xa7));

    for (const char* name : {"p_card2/c001.dat", "p_card2/C002.DAT"}) {
        gx::Image image;
        ASSERT_TRUE(image.initWithFile(world.writableDir() + name, settingsKey())) << name;
        EXPECT_EQ(image.getWidth(), 33);
        EXPECT_EQ(image.getHeight(), 21);
        EXPECT_EQ(image.getData(), px) << name;
    }

    // Through the cache, as the game loads card pictures.
    gx::FileUtils::getInstance()->addSearchPath(world.writableDir());
    // No key is passed here: the cache has to use the one set above, and the relative name is
    // resolved through the search path just added.
    gx::Texture2D* t = gx::TextureCache::getInstance()->addImage("p_card2/c001.dat");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getData(), px);
}

TEST(Image, WrongKeyOrMaskFailsCleanly) {
    zrtest::World world;
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    const std::string key = "QzB7wR2nM5tY8uK3pLs";
    zrtest::writeBytes(world.writableDir() + "c.dat",
                       zrtest::scramble(encodePng(patternPixels(8, 8, 4), 8, 8), key, 0xa7));
    gx::FileUtils::getInstance()->addSearchPath(world.writableDir());
    // The shifted key, "zB7wR2nM5tY8uK3pLsQ", has the right length and the right characters, so
    // its failure shows that their positions count too.
    struct Case {
        const char* what;
        std::string key;
        uint8_t mask;
    } cases[] = {
        {"other key", "AAAAAAAAAAAAAAAAAAA", 0xa7},
        {"other mask", key, 0x7f},
        {"key shifted by one", key.substr(1) + key[0], 0xa7},
    };
    for (const Case& c : cases) {
        zrtest::LogCapture log;
        gx::Image image;
        EXPECT_FALSE(image.initWithFile("c.dat", gx::ScrambleKey{c.key, c.mask})) << c.what;
        EXPECT_TRUE(image.empty()) << c.what;
        EXPECT_TRUE(log.contains("c.dat is not a PNG once unscrambled")) << c.what;
    }
    // An empty ".dat" file is no PNG either.
    zrtest::writeBytes(world.writableDir() + "empty.dat", {});
    {
        zrtest::LogCapture log;
        gx::Image image;
        EXPECT_FALSE(image.initWithFile("empty.dat", gx::ScrambleKey{key, 0xa7}));
        EXPECT_TRUE(log.contains("empty.dat is not a PNG"));
    }
    // The cache gives no texture for it (and keeps nothing).
    gx::PictureSettings::getInstance()->setScrambleKey("AAAAAAAAAAAAAAAAAAA");
    // The cache takes no key argument, so the wrong one had to go into the settings first.
    EXPECT_EQ(gx::TextureCache::getInstance()->addImage("c.dat"), nullptr);
    EXPECT_EQ(gx::TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST(Image, PictureSettingsRefuseAnEmptyKeyAndResetToDefaults) {
    zrtest::World world;
    gx::PictureSettings* s = gx::PictureSettings::getInstance();
    ASSERT_EQ(s->getScrambleKey().key.size(), gx::PictureSettings::kKeyLength);
    EXPECT_TRUE(s->setScrambleKey("QzB7wR2nM5tY8uK3pLs"));
    // A refused key changes nothing: the one set just before stays in force.
    EXPECT_FALSE(s->setScrambleKey(""));
    EXPECT_EQ(s->getScrambleKey().key, "QzB7wR2nM5tY8uK3pLs");
    // Resetting the director also restores the picture settings, and does so in place: the pointer
    // s taken earlier is still used afterwards.
    gx::Director::getInstance()->reset();
    EXPECT_EQ(s->getScrambleKey().key, gx::PictureSettings::defaultScrambleKey().key);
    EXPECT_FALSE(s->isPlaceholderMode());
}

} // namespace
