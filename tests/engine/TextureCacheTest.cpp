/*
 * Checks how the texture cache loads, shares, formats and drops pictures, both at once and through
 * its background loader. A PictureWorld writes real PNG files where the engine's file search finds
 * them. The asynchronous tests queue requests with a Receiver as target, wait for the loader, then
 * step a frame, and it is in that frame that the callbacks run and the Receiver records them. The
 * cache and the settings around it are singletons, so a change of format or placeholder mode
 * applies to whatever is loaded afterwards.
 */
#include "LogCapture.h"
#include "PictureFiles.h"
#include "World.h"

#include "gx/core/Ref.h"
#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

gx::TextureCache* cache() {
    return gx::TextureCache::getInstance();
}

// A world whose search path is its writable folder.
struct PictureWorld : zrtest::World {
    // Lets tests ask for "a.png" by its relative name while the file lies in the writable folder.
    PictureWorld() { gx::FileUtils::getInstance()->addSearchPath(writableDir()); }
    void picture(const std::string& name, int w, int h) { zrtest::writeSolidPng(writableDir(), name, w, h); }
};

// Records each callback: the texture's name (or "null"), its format, and
// whether it ran on the test's thread while a frame was being stepped.
struct Receiver : gx::Ref {
    // Held by the test for its whole length (the pool would drop it at the
    // first frame, and the cache lets go after the callbacks).
    static std::unique_ptr<Receiver, void (*)(Receiver*)> make() {
        // The deleter gives up one reference instead of deleting, so a request that still holds
        // the receiver keeps it valid.
        return {new Receiver(), [](Receiver* r) { r->release(); }};
    }
    // A failed load passes null, and dynamic_cast of null is null, so it is recorded as "null".
    // One entry goes into each of the three vectors per call, which keeps index i about the same
    // callback in all of them.
    void loaded(gx::Ref* object) {
        auto* t = dynamic_cast<gx::Texture2D*>(object);
        got.push_back(t ? t->getName() : "null");
        // For a null texture A8 is just a filler that keeps the vectors equally long.
        formats.push_back(t ? t->getPixelFormat() : gx::PixelFormat::A8);
        textures.push_back(t);
        // Both flags can only go from true to false, so a single callback in the wrong place shows
        // at the end of the test.
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        inFrame = inFrame && stepping;
        // Runs inside the first callback, before the later ones are delivered.
        if (switchFormatAfterFirst && got.size() == 1)
            cache()->setDefaultPixelFormat(gx::PixelFormat::RGBA4444);
    }
    std::vector<std::string> got;
    std::vector<gx::PixelFormat> formats;
    std::vector<gx::Texture2D*> textures;
    // Taken when the object is built, so a Receiver has to be created on the test's own thread.
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    bool inFrame = true;
    bool stepping = false;
    bool switchFormatAfterFirst = false;
};

// Waits for the loader (real file I/O), then steps one frame.
void loadThenStep(PictureWorld& world, Receiver* r) {
    // Waiting first means every file has been read before the step, so the one frame can deliver
    // all the callbacks.
    ASSERT_TRUE(cache()->waitForLoader(30.0));
    r->stepping = true;
    world.step();
    r->stepping = false;
}

// The relative name and the full path lead to the same entry: three addImage calls with two
// spellings give one pointer and a count of 1.
TEST(TextureCache, SynchronousLoadsAreCachedByFileWhateverTheName) {
    PictureWorld world;
    world.picture("ui/a.png", 12, 10);
    gx::Texture2D* a = cache()->addImage("ui/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 12);
    EXPECT_EQ(a->getPixelsHigh(), 10);
    EXPECT_EQ(a->getName(), "ui/a.png");
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_EQ(cache()->addImage("ui/a.png"), a);
    EXPECT_EQ(cache()->addImage(world.writableDir() + "ui/a.png"), a);
    EXPECT_EQ(cache()->textureForKey("ui/a.png"), a);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    // Removing the entry may free the texture, so from here `a` is not used again.
    cache()->removeTextureForKey("ui/a.png");
    EXPECT_EQ(cache()->textureForKey("ui/a.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST(TextureCache, MissingPictureIsAPlaceholderOnlyInPlaceholderMode) {
    PictureWorld world;
    gx::Texture2D* p = cache()->addImage("p_card2/none.png");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isPlaceholder());
    EXPECT_EQ(p->getName(), "p_card2/none.png");
    EXPECT_EQ(p->getContentSize(), gx::Size(64, 64));
    EXPECT_EQ(cache()->addImage("p_card2/none.png"), p);

    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    zrtest::LogCapture log;
    EXPECT_EQ(cache()->addImage("p_card2/other.png"), nullptr);
    EXPECT_TRUE(log.contains("p_card2/other.png not found"));
    EXPECT_EQ(gx::Sprite::create("p_card2/other.png"), nullptr);

    // Once the file exists it is loaded rather than the placeholder.
    world.picture("p_card2/none.png", 5, 5);
    gx::Texture2D* real = cache()->addImage("p_card2/none.png");
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->isPlaceholder());
    // 5 pixels, not 64, shows that the earlier placeholder kept under this name was not handed
    // back.
    EXPECT_EQ(real->getPixelsWide(), 5);
}

TEST(TextureCache, RemoveUnusedKeepsWhatSomethingStillHolds) {
    PictureWorld world;
    world.picture("kept.png", 4, 4);
    world.picture("dropped.png", 4, 4);
    gx::Sprite* s = gx::Sprite::create("kept.png");
    // Carries the sprite past the coming step; without this the pool would free it, and its hold
    // on the texture would go too.
    s->retain();
    cache()->addImage("dropped.png");
    world.step(); // the pool lets go of the fresh textures
    // By now the sprite and the cache hold kept.png, while the cache alone holds dropped.png. That
    // difference decides which one goes.
    cache()->removeUnusedTextures();
    EXPECT_NE(cache()->textureForKey("kept.png"), nullptr);
    EXPECT_EQ(cache()->textureForKey("dropped.png"), nullptr);
    // Ends the last hold from outside the cache, so the second sweep takes kept.png as well.
    s->release();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST(TextureCache, DefaultPixelFormatShapesTheStoredPixels) {
    PictureWorld world;
    // Two files with equal pixels, because a second request for the same file would be answered
    // from the cache and not decoded in the new format.
    zrtest::writeBytes(world.writableDir() + "c.png",
                       zrtest::encodePng(zrtest::solidPixels(3, 2, 0xf0, 0x80, 0x10, 0xc0), 3, 2));
    zrtest::writeBytes(world.writableDir() + "d.png",
                       zrtest::encodePng(zrtest::solidPixels(3, 2, 0xf0, 0x80, 0x10, 0xc0), 3, 2));
    gx::Texture2D* full = cache()->addImage("c.png");
    cache()->setDefaultPixelFormat(gx::PixelFormat::RGBA4444);
    gx::Texture2D* half = cache()->addImage("d.png");
    // Read after the switch to RGBA4444: changing the default leaves textures already loaded as
    // they were.
    EXPECT_EQ(full->getPixelFormat(), gx::PixelFormat::RGBA8888);
    // 3 by 2 pixels at 4 bytes make 24 bytes; the 16-bit texture below takes 12.
    EXPECT_EQ(full->getData().size(), 3u * 2 * 4);
    EXPECT_EQ(full->pixelAt(2, 1), 0xf08010c0u);
    EXPECT_EQ(half->getPixelFormat(), gx::PixelFormat::RGBA4444);
    EXPECT_EQ(half->getData().size(), 3u * 2 * 2);
    // 4 bits a channel, widened back by repeating the nibble.
    EXPECT_EQ(half->pixelAt(2, 1), 0xff8811ccu);
    // A fresh world starts at RGBA8888 again.
    gx::Director::getInstance()->reset();
    EXPECT_EQ(cache()->getDefaultPixelFormat(), gx::PixelFormat::RGBA8888);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST(TextureCache, AsyncCallbacksRunOnTheMainThreadInRequestOrderDuringAFrame) {
    PictureWorld world;
    // Sizes so different that a slow first decode would finish last.
    world.picture("big.png", 900, 700);
    world.picture("mid.png", 64, 64);
    world.picture("small.png", 2, 2);
    auto held = Receiver::make();
    Receiver* r = held.get();
    cache()->addImageAsync("big.png", r, GX_CALLO(Receiver::loaded));
    cache()->addImageAsync("mid.png", r, GX_CALLO(Receiver::loaded));
    cache()->addImageAsync("small.png", r, GX_CALLO(Receiver::loaded));
    EXPECT_EQ(cache()->getPendingAsyncCount(), 3u);
    ASSERT_TRUE(cache()->waitForLoader(30.0));
    // The loader has finished, yet nothing has been delivered: waiting does not run callbacks, a
    // frame does.
    EXPECT_TRUE(r->got.empty()) << "no callback outside a frame";
    loadThenStep(world, r);
    EXPECT_EQ(r->got, (std::vector<std::string>{"big.png", "mid.png", "small.png"}));
    EXPECT_TRUE(r->onMainThread);
    EXPECT_TRUE(r->inFrame);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
    // The textures are the cache's own.
    EXPECT_EQ(cache()->addImage("mid.png"), r->textures[1]);
    EXPECT_EQ(r->textures[0]->getPixelsWide(), 900);
}

// A missing file must still take its turn between its neighbours. With placeholders off its
// callback gets null; with them on it gets a placeholder, recorded under the requested name.
TEST(TextureCache, AsyncMissingFileGivesNullOrAPlaceholderInTurn) {
    PictureWorld world;
    world.picture("a.png", 4, 4);
    world.picture("b.png", 4, 4);
    struct Case {
        bool placeholders;
        const char* expectMissing;
    } cases[] = {{false, "null"}, {true, "gone.png"}};
    for (const Case& c : cases) {
        gx::PictureSettings::getInstance()->setPlaceholderMode(c.placeholders);
        // Forgets the textures of the first pass, so a.png and b.png go through the loader again
        // in the second.
        cache()->removeAllTextures();
        auto held = Receiver::make();
        Receiver* r = held.get();
        cache()->addImageAsync("a.png", r, GX_CALLO(Receiver::loaded));
        cache()->addImageAsync("gone.png", r, GX_CALLO(Receiver::loaded));
        cache()->addImageAsync("b.png", r, GX_CALLO(Receiver::loaded));
        loadThenStep(world, r);
        EXPECT_EQ(r->got, (std::vector<std::string>{"a.png", c.expectMissing, "b.png"})) << c.placeholders;
        // With placeholders off this entry is null and must not be dereferenced.
        if (c.placeholders) {
            EXPECT_TRUE(r->textures[1]->isPlaceholder());
        }
    }
}

TEST(TextureCache, AsyncTexturesTakeTheFormatInForceWhenTheyArrive) {
    // The battle loading screen switches to RGBA4444 from a callback, so the
    // pictures after it are made 16-bit.
    PictureWorld world;
    world.picture("1.png", 4, 4);
    world.picture("2.png", 4, 4);
    world.picture("3.png", 4, 4);
    auto held = Receiver::make();
    Receiver* r = held.get();
    // The switch happens when the loader is done with all three files, yet the second and third
    // still come out as RGBA4444. The format is therefore chosen on delivery, not when the request
    // is made or the file is read.
    r->switchFormatAfterFirst = true;
    for (const char* n : {"1.png", "2.png", "3.png"})
        cache()->addImageAsync(n, r, GX_CALLO(Receiver::loaded));
    loadThenStep(world, r);
    EXPECT_EQ(r->formats, (std::vector<gx::PixelFormat>{gx::PixelFormat::RGBA8888, gx::PixelFormat::RGBA4444,
                                                        gx::PixelFormat::RGBA4444}));
}

TEST(TextureCache, AsyncRequestsForCachedAndRepeatedFilesKeepTheirPlace) {
    PictureWorld world;
    world.picture("new.png", 300, 300);
    world.picture("old.png", 4, 4);
    // Already cached, so its request could be answered at once; it must still wait behind new.png,
    // which was asked for earlier.
    gx::Texture2D* old = cache()->addImage("old.png");
    auto held = Receiver::make();
    Receiver* r = held.get();
    cache()->addImageAsync("new.png", r, GX_CALLO(Receiver::loaded));
    cache()->addImageAsync("old.png", r, GX_CALLO(Receiver::loaded));
    cache()->addImageAsync("new.png", r, GX_CALLO(Receiver::loaded));
    loadThenStep(world, r);
    ASSERT_EQ(r->got, (std::vector<std::string>{"new.png", "old.png", "new.png"}));
    EXPECT_EQ(r->textures[1], old);
    // Asking twice for one file gives one texture: three requests, two textures in the cache.
    EXPECT_EQ(r->textures[0], r->textures[2]);
    EXPECT_EQ(cache()->getTextureCount(), 2u);
}

TEST(TextureCache, ResetDropsPendingRequestsAndLetsTheirTargetsGo) {
    long before;
    {
        PictureWorld world;
        world.picture("a.png", 200, 200);
        // Lets the pool drop what setting up the world left in it, so the count taken next is a
        // steady baseline.
        world.step();
        before = gx::Ref::liveCount();
        // Made with plain new, not make(), because the test gives up its own reference below and
        // leaves the receiver to the requests.
        auto* r = new Receiver();
        cache()->addImageAsync("a.png", r, GX_CALLO(Receiver::loaded));
        cache()->addImageAsync("missing.png", r, GX_CALLO(Receiver::loaded));
        r->release(); // only the requests hold it now
        EXPECT_EQ(gx::Ref::liveCount(), before + 1);
        // No waitForLoader before this, so the reset has to cope with loads that may still be
        // running.
        gx::Director::getInstance()->reset();
        EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
        // Back to the baseline: the dropped requests released the receiver and no half-loaded
        // object stayed behind.
        EXPECT_EQ(gx::Ref::liveCount(), before);
    }
}

} // namespace
