// The battle loading screens: progress over both lists, the 16-bit second
// list, the call-back once at the end, the doors, the tip screen and its
// bar, and the touches they keep from the screen below.

#include "SceneQuery.h"
#include "TouchInput.h"
#include "World.h"

#include "ZRUTIL.h"
#include "battle/BattleLoadingLayer.h"
#include "battle/BattleTipLoadingLayer.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Ref.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/ProgressTimer.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PngEncoder.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One cache serves the whole process, so its textures and its default format outlast a single
// screen.
gx::TextureCache* Cache() {
    return gx::TextureCache::getInstance();
}

// Counts the call-backs and the touches that reach it.
class Below : public gx::Layer {
public:
    static Below* create() {
        auto* b = new Below();
        b->init();
        b->autorelease();
        return b;
    }
    void Done() { ++done; }
    // Returning true claims the touch. The count rises only for touches that nothing above has
    // taken.
    bool onTouchBegan(gx::Touch*) override {
        ++touches;
        return true;
    }
    int done = 0;
    int touches = 0;
};

class BattleLoading : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        below = Below::create();
        below->setTouchEnabled(true);
        below->setTouchPriority(10);
        scene->addChild(below);
        w.step();
    }
    // A loading screen changes the default format of the shared cache. Setting it back here keeps
    // a test that stops halfway from passing RGBA4444 on to the next one.
    void TearDown() override { Cache()->setDefaultPixelFormat(gx::PixelFormat::RGBA8888); }

    // Makes a new action at each call, one for each screen, with the layer below as its target.
    gx::FiniteTimeAction* Done() { return gx::CallFunc::create(below, GX_CALL(Below::Done)); }
    // n real pictures named prefix_1.png..; their full paths.
    std::vector<std::string> Pictures(const std::string& prefix, int n) {
        std::vector<std::string> out;
        // Counts from 1, so that the names also fit a pattern such as second_%d.png asked for from
        // 1 to 3.
        for (int i = 1; i <= n; ++i) {
            std::string path = w.writableDir() + "/" + prefix + "_" + std::to_string(i) + ".png";
            std::string error;
            // 4 by 4 pixels of 4 bytes each are 64 bytes, all of value 200.
            EXPECT_TRUE(gx::PngEncoder::writeFile(path, std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4, error));
            out.push_back(path);
        }
        return out;
    }
    // Climbs the parents, so it finds a node at any depth. It reads the node itself, which must
    // therefore still be alive: tests that ask about a screen that has ended hold it with a
    // RefGuard.
    bool InScene(gx::Node* node) {
        for (gx::Node* n = node; n; n = n->getParent())
            if (n == scene)
                return true;
        return false;
    }
    // Waits for the loader, then steps once so that the finished loads reach the screen. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void Load() {
        ASSERT_TRUE(Cache()->waitForLoader(30.0));
        w.step();
    }

    zrtest::World w;
    gx::Scene* scene = nullptr;
    Below* below = nullptr;
};

// The test plays the loader's part and calls CachingCallBack by hand, so the file names need no
// real pictures. The format changes to RGBA4444 when the last file of the first list is done, and
// back when the last file of both is done. In 2+2 that is after files 2 and 4. In 0+2 there is no
// last file of a first list, so the format stays RGBA8888.
TEST_F(BattleLoading, TheRingFollowsEachFileAndTheSecondListIsSixteenBit) {
    using F = gx::PixelFormat;
    struct {
        int first, second;
        // The default format after each file.
        std::vector<F> after;
    } cases[] = {
        {2, 2, {F::RGBA8888, F::RGBA4444, F::RGBA4444, F::RGBA8888}},
        {3, 0, {F::RGBA8888, F::RGBA8888, F::RGBA8888}},
        {0, 2, {F::RGBA8888, F::RGBA8888}},
        {1, 1, {F::RGBA4444, F::RGBA8888}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.second));
        BattleLoadingLayer* loading = BattleLoadingLayer::create(Done(), false, 1);
        // The screen removes itself from the scene when it ends, and the test still calls it after
        // that.
        gx::RefGuard keep(loading);
        scene->addChild(loading);
        for (int i = 0; i < c.first; ++i)
            loading->AddFile("a.png");
        // Naming a format is what puts a file in the second list. Here it is RGBA8888, yet the
        // files load under the cache's RGBA4444 default.
        for (int i = 0; i < c.second; ++i)
            loading->AddFile("b.png", F::RGBA8888);
        const int total = c.first + c.second;
        for (int i = 0; i < total; ++i) {
            loading->CachingCallBack(nullptr);
            // With 2+2 files the ring reads 25, 50, 75 and 100: both lists count toward one total.
            EXPECT_FLOAT_EQ(loading->GetProgress()->getPercentage(), 100.0f * (i + 1) / total);
            EXPECT_EQ(Cache()->getDefaultPixelFormat(), c.after[i]) << "after file " << i + 1;
        }
        EXPECT_EQ(below->done, 0) << "the call-back runs in the action stage";
        w.step();
        EXPECT_EQ(below->done, 1);
        EXPECT_FALSE(InScene(loading));
        // A stray late load ends nothing twice.
        loading->CachingCallBack(nullptr);
        w.step();
        EXPECT_EQ(below->done, 1);
        below->done = 0;
    }
}

TEST_F(BattleLoading, RealLoadsMakeTheSecondListSixteenBitThenCallBackOnce) {
    std::vector<std::string> first = Pictures("first", 2);
    std::vector<std::string> second = Pictures("second", 3);
    BattleLoadingLayer* loading = BattleLoadingLayer::create(Done(), false, 1);
    gx::RefGuard keep(loading);
    scene->addChild(loading);
    for (const std::string& f : first)
        loading->AddFile(f);
    // Asks for RGBA8888 as well, and the textures still come out as RGBA4444 below: the argument
    // picks the list, not the format of the result.
    loading->AddFiles((w.writableDir() + "/second_%d.png").c_str(), 1, 3, gx::PixelFormat::RGBA8888);
    EXPECT_EQ(loading->GetFileCount(), 5u);
    loading->RunCaching();
    Load();
    // Load has already stepped once to deliver the files; this further step lets the call-back
    // action run.
    w.step();
    for (const std::string& f : first)
        EXPECT_EQ(Cache()->textureForKey(f)->getPixelFormat(), gx::PixelFormat::RGBA8888) << f;
    for (const std::string& f : second)
        EXPECT_EQ(Cache()->textureForKey(f)->getPixelFormat(), gx::PixelFormat::RGBA4444) << f;
    EXPECT_EQ(Cache()->getDefaultPixelFormat(), gx::PixelFormat::RGBA8888);
    EXPECT_EQ(loading->GetLoadedCount(), 5);
    EXPECT_EQ(below->done, 1);
    EXPECT_TRUE(zrtest::findNodes<BattleLoadingLayer>(scene).empty());
}

TEST_F(BattleLoading, TheDoorsOpenThenTheCallBackRuns) {
    BattleLoadingLayer* loading = BattleLoadingLayer::create(Done(), true, 0.8f);
    gx::RefGuard keep(loading);
    scene->addChild(loading);
    gx::Sprite* left = loading->GetLeftDoor();
    gx::Sprite* right = loading->GetRightDoor();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->getPosition(), gx::Point(-175, 0));
    EXPECT_EQ(right->getPosition(), gx::Point(175, 0));
    EXPECT_FLOAT_EQ(left->getScaleY(), 1.01f);
    EXPECT_EQ(loading->GetRingFrame()->getPosition(), gx::Point(0, -25));
    // The last argument of create scales the ring, while the doors keep their own scale.
    EXPECT_FLOAT_EQ(loading->GetProgress()->getScale(), 0.8f);
    EXPECT_EQ(loading->GetProgress()->getType(), gx::ProgressTimer::Type::Radial);
    // The ring and its frame move together, so they stay on top of each other.
    loading->SetProgressPosition(gx::Point(10, 20));
    EXPECT_EQ(loading->GetRingFrame()->getPosition(), gx::Point(10, 20));
    EXPECT_EQ(loading->GetProgress()->getPosition(), gx::Point(10, 20));

    // A single file is enough: its load fills the ring to 100, which hides the ring and starts the
    // doors.
    loading->AddFile(Pictures("door", 1)[0]);
    loading->RunCaching();
    Load();
    EXPECT_FALSE(loading->GetProgress()->isVisible());
    EXPECT_FALSE(loading->GetRingFrame()->isVisible());
    // Each door slides 320 outward, from 175 to 495 on its side, within half a second.
    w.advance(0.5f);
    EXPECT_EQ(left->getPosition(), gx::Point(-495, 0));
    EXPECT_EQ(right->getPosition(), gx::Point(495, 0));
    EXPECT_EQ(below->done, 0);
    EXPECT_TRUE(InScene(loading));
    // The call-back waits a little after the doors have stopped. At 0.5 s it has not run and the
    // screen is still there; by 0.6 s it has run and the screen is gone.
    w.advance(0.1f);
    EXPECT_EQ(below->done, 1);
    EXPECT_FALSE(InScene(loading));
}

TEST_F(BattleLoading, FilePatternsGiveEachNumberAndNothingElse) {
    struct {
        const char* pattern;
        int first, last;
        std::vector<std::string> names;
    } cases[] = {
        {"hit_%02d.png", 8, 11, {"hit_08.png", "hit_09.png", "hit_10.png", "hit_11.png"}},
        {"a%d", 3, 3, {"a3"}},
        {"100%%_%d", 1, 2, {"100%_1", "100%_2"}},
        {"a%d", 4, 3, {}},
        // Anything that would read more than the one number is refused.
        {"%s_%d", 1, 2, {}},
        {"%d_%d", 1, 2, {}},
        {"plain.png", 1, 2, {}},
        {nullptr, 1, 2, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.pattern ? c.pattern : "null");
        // This screen never enters the scene and loads nothing; the test reads only the lists of
        // names it builds.
        BattleLoadingLayer* loading = BattleLoadingLayer::create(Done(), false, 1);
        // With a format the names go to the second list, and without one, below, to the first.
        // Both must expand alike: %02d turns 8 to 11 into 08, 09, 10 and 11, %% gives one percent
        // sign, and a first number above the last gives no names.
        loading->AddFiles(c.pattern, c.first, c.last, gx::PixelFormat::RGBA4444);
        EXPECT_EQ(loading->GetFiles4444(), c.names);
        loading->AddFiles(c.pattern, c.first, c.last);
        EXPECT_EQ(loading->GetFiles(), c.names);
    }
}

// With no file there is no load to report the end, so RunCaching has to end the screen itself,
// with doors or without.
TEST_F(BattleLoading, NothingToLoadEndsTheScreenInsteadOfBlockingIt) {
    for (bool doors : {false, true}) {
        SCOPED_TRACE(doors);
        below->done = 0;
        BattleLoadingLayer* loading = BattleLoadingLayer::create(Done(), doors, 1);
        scene->addChild(loading);
        loading->RunCaching();
        // Long enough for the doors, whose call-back comes within 0.6 s.
        w.advance(0.7f);
        EXPECT_EQ(below->done, 1);
        EXPECT_TRUE(zrtest::findNodes<BattleLoadingLayer>(scene).empty());
    }
    // The one tap of this test reaches the layer below, so neither of the two ended screens still
    // holds touches back.
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(below->touches, 1);
}

TEST_F(BattleLoading, NoDoorsWithoutTheFlagAndNoScreenWithoutACallBack) {
    BattleLoadingLayer* loading = BattleLoadingLayer::create(Done(), false, 1);
    EXPECT_EQ(loading->GetLeftDoor(), nullptr);
    EXPECT_EQ(loading->GetRightDoor(), nullptr);
    // Without a call-back the screen would have no way to hand control on, so create gives null,
    // whatever the door flag says.
    EXPECT_EQ(BattleLoadingLayer::create(nullptr, true, 1), nullptr);
    EXPECT_EQ(BattleTipLoadingLayer::create(nullptr, true, 1), nullptr);
}

TEST_F(BattleLoading, TheScreenBelowTakesNoTouchWhileLoading) {
    BattleLoadingLayer* loading = BattleLoadingLayer::create(Done(), false, 1);
    scene->addChild(loading);
    // The file is added but not yet loaded, which keeps the screen up while the taps are tried in
    // the middle and near a corner.
    loading->AddFile(Pictures("touch", 1)[0]);
    w.step();
    zrtest::tap(gx::Point(320, 480));
    zrtest::tap(gx::Point(10, 10));
    EXPECT_EQ(below->touches, 0);
    loading->RunCaching();
    Load();
    w.step();
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(below->touches, 1) << "gone, it no longer takes them";
}

TEST_F(BattleLoading, TheTipScreenShowsATipAndABarAndDropsItsPicturesWhenItGoes) {
    BattleTipLoadingLayer* tip = BattleTipLoadingLayer::create(Done(), true, 3);
    scene->addChild(tip);
    EXPECT_GE(tip->GetTipNumber(), 1);
    EXPECT_LE(tip->GetTipNumber(), 15);
    ASSERT_NE(tip->GetTip(), nullptr);
    EXPECT_EQ(tip->GetTip()->getZOrder(), 1);
    char name[32];
    // The number is padded to two digits, so tip 3 becomes battle/tip/tip_03. GetResDir turns that
    // into the key under which the cache holds the picture.
    std::snprintf(name, sizeof name, "battle/tip/tip_%02d", tip->GetTipNumber());
    const std::string tipPath = ZRUTIL::GetResDir(12, name);
    EXPECT_NE(Cache()->textureForKey(tipPath), nullptr);
    EXPECT_EQ(tip->GetLeftDoor(), nullptr);
    EXPECT_EQ(tip->GetRingFrame(), nullptr);
    gx::ProgressTimer* bar = tip->GetProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), gx::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getPosition(), gx::Point(-287.5f, -450));
    // The bar's parent stands at 2 and the tip at 1, so the bar is drawn over the tip.
    EXPECT_EQ(bar->getParent()->getZOrder(), 2);
    // Checks the width on screen: the picture's own width times its scale must come to 560.
    EXPECT_FLOAT_EQ(bar->getScaleX() * bar->getContentSize().width, 560);

    std::vector<std::string> files = Pictures("tip", 2);
    tip->AddFile(files[0]);
    tip->AddFile(files[1]);
    tip->CachingCallBack(nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
    tip->CachingCallBack(nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    // The call-back comes about half a second after the last file: not yet at 0.45 s, but done by
    // 0.55 s.
    w.advance(0.45f);
    EXPECT_EQ(below->done, 0);
    w.advance(0.1f);
    EXPECT_EQ(below->done, 1);
    EXPECT_TRUE(zrtest::findNodes<BattleTipLoadingLayer>(scene).empty());
    // The textures are looked up one step after the screen has left the scene, when it has given
    // them up.
    w.step();
    EXPECT_EQ(Cache()->textureForKey(tipPath), nullptr);
    EXPECT_EQ(Cache()->textureForKey(ZRUTIL::GetResDir(0, "p_battle/common/loading_04.png")), nullptr);
}

// Without the flag there is no half second of waiting: one step after the last file the call-back
// has run.
TEST_F(BattleLoading, TheTipScreenWithoutTheFlagHasNoTipAndEndsAtOnce) {
    BattleTipLoadingLayer* tip = BattleTipLoadingLayer::create(Done(), false, 1);
    scene->addChild(tip);
    EXPECT_EQ(tip->GetTip(), nullptr);
    tip->AddFile("x.png");
    tip->CachingCallBack(nullptr);
    w.step();
    EXPECT_EQ(below->done, 1);
}

} // namespace
