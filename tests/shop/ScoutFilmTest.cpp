// The scout opening film and the scout button's loop on the virtual clock:
// the film's timeline (sound, frames, fade, call-back), its backdrop, End and
// Disable, a film started again while it runs, the background preload of its
// 58 frames (real files on the loader thread), and the button overlay's
// cycle when a reused cell restarts it.

#include "FilmWorld.h"

#include "shop/AniGacha.h"
#include "shop/layerAniGachaBtn.h"

#include "gx/scene/Animate.h"
#include "gx/texture/Animation.h"

#include <gtest/gtest.h>

namespace {

// The length of the frames alone; the fade comes after it. Tests that look into the fade measure
// from kFilm, those that wait for the call-back from kFilmEnd.
constexpr float kFilm = AniGacha::kFrameCount * AniGacha::kFrameDelay;
constexpr float kFilmEnd = kFilm + AniGacha::kFadeOut;

// Stores the virtual time of each call-back, which lets a test tell the end of one start from the
// end of another.
class Listener : public gx::Ref {
public:
    std::vector<double> calls;
    void Done() { calls.push_back(zrtest::FilmWorld::Now()); }
};

// Owns a film and its listener and puts an empty parent into the scene. Loading is left to the
// test, since some start without it. It is declared after the world in each test, so it is
// destroyed first, while the scene still exists.
struct Film {
    gx::Node* parent = nullptr;
    AniGacha* film = nullptr;
    Listener* listener = new Listener();
    explicit Film(gx::Scene* scene) {
        parent = gx::Node::create();
        scene->addChild(parent);
        film = AniGacha::create();
        film->retain();
    }
    ~Film() {
        film->release();
        listener->release();
    }
    void start() { film->Start(listener, GX_CALL(Listener::Done)); }
};

TEST(ScoutFilm, PlaysSoundFramesAndFadeThenCallsBackAtItsEnd) {
    zrtest::FilmWorld w;
    Film f(w.scene());
    f.film->Load(f.parent);
    ASSERT_NE(f.film->GetFilmSprite(), nullptr);
    ASSERT_NE(f.film->GetBackdrop(), nullptr);
    EXPECT_FALSE(f.film->GetFilmSprite()->isVisible()) << "loaded hidden";
    // Load builds both nodes hidden, so it may run well before the film is due without anything
    // showing.
    EXPECT_FALSE(f.film->GetBackdrop()->isVisible());
    EXPECT_EQ(f.film->GetFilmSprite()->getZOrder(), AniGacha::kFilmZOrder);
    EXPECT_FLOAT_EQ(f.film->GetFilmSprite()->getScale(), 2.0f);
    ASSERT_NE(f.film->GetAnimation(), nullptr);
    EXPECT_EQ(f.film->GetAnimation()->getFrames().size(), 58u);
    EXPECT_EQ(f.film->GetBackdrop()->getTexture()->getName(), ZRUTIL::GetResDir(0, AniGacha::kBackdrop));

    const double start = w.Now();
    f.start();
    // Start shows both nodes itself, before the clock has moved. A frame drawn right after it
    // already has the backdrop.
    EXPECT_TRUE(f.film->GetFilmSprite()->isVisible());
    EXPECT_TRUE(f.film->GetBackdrop()->isVisible());
    w.step();
    const std::vector<double> sounds = w.PlaysOf(AniGacha::kOpeningSound, start);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_LT(sounds[0], 0.05);
    // Halfway through (in the middle of frame 28) at full opacity.
    w.advance(28.5f * AniGacha::kFrameDelay - (w.Now() - start));
    // Frames are numbered from 0, so 28.5 frame delays fall in the middle of number 28, well away
    // from a change of picture.
    EXPECT_EQ(w.Shown(f.film->GetFilmSprite()), AniGacha::FramePath(28));
    EXPECT_EQ(f.film->GetFilmSprite()->getOpacity(), 255);
    // Ends 0.1 seconds into the fade. The last of the 58 frames, number 57, stays on screen while
    // it fades out.
    w.advance(kFilm - (w.Now() - start) + 0.1f);
    EXPECT_EQ(w.Shown(f.film->GetFilmSprite()), AniGacha::FramePath(57));
    EXPECT_LT(f.film->GetFilmSprite()->getOpacity(), 255) << "fading";
    EXPECT_TRUE(f.listener->calls.empty());
    // The clock goes from kFilm + 0.1 to kFilmEnd + 0.1, just past the expected call-back.
    w.advance(AniGacha::kFadeOut);
    ASSERT_EQ(f.listener->calls.size(), 1u);
    EXPECT_NEAR(f.listener->calls[0] - start, kFilmEnd, 0.05);
    EXPECT_EQ(f.film->GetFilmSprite()->getOpacity(), 0);

    // End hides the film sprite and nothing else. Its opacity is still 0 from the fade until
    // Disable sets it back, which is why a further film needs Disable first.
    f.film->End();
    EXPECT_FALSE(f.film->GetFilmSprite()->isVisible());
    EXPECT_TRUE(f.film->GetBackdrop()->isVisible()) << "the backdrop stays under the reveal";
    f.film->Disable();
    EXPECT_EQ(f.film->GetFilmSprite()->getOpacity(), 255);
    EXPECT_FALSE(f.film->GetBackdrop()->isVisible());
}

TEST(ScoutFilm, AFilmStartedAgainWithoutDisableIsTransparentAndOneStartReplacesTheOther) {
    zrtest::FilmWorld w;
    Film f(w.scene());
    f.film->Load(f.parent);
    f.start();
    w.advance(kFilmEnd + 0.1f);
    ASSERT_EQ(f.listener->calls.size(), 1u);
    // Started straight after the end of the first film, with the sprite still at opacity 0. Start
    // does not restore it.
    f.start();
    w.advance(1.0f);
    EXPECT_EQ(f.film->GetFilmSprite()->getOpacity(), 0) << "no Disable: the fade's opacity stays";

    // Started twice while running: one film, one call-back.
    f.film->Disable();
    // Forgets the first film's call-back, so the count below belongs to the two starts that
    // follow.
    f.listener->calls.clear();
    const double start = w.Now();
    f.start();
    w.advance(1.0f);
    f.start();
    // The earlier sequence must be stopped and not run beside the new one.
    EXPECT_EQ(f.film->GetFilmSprite()->numberOfRunningActions(), 1u);
    // Long enough for the replaced film to have ended as well. Had it survived, its call-back
    // would make the count 2.
    w.advance(kFilmEnd + 0.5f);
    ASSERT_EQ(f.listener->calls.size(), 1u);
    EXPECT_NEAR(f.listener->calls[0] - start, 1.0 + kFilmEnd, 0.05) << "the second start's end";
}

TEST(ScoutFilm, WithoutLoadOrFramesTheCallerStillGetsItsCallBack) {
    zrtest::FilmWorld w;
    {
        // The block destroys this film before the second one is made, so the two do not share a
        // parent or a listener.
        Film f(w.scene());
        f.start();
        EXPECT_EQ(f.listener->calls.size(), 1u) << "nothing to play: at once";
    }
    // With placeholders off a missing picture gives no texture at all, so the animation is built
    // but has no frames.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    Film f(w.scene());
    f.film->Load(f.parent);
    ASSERT_NE(f.film->GetAnimation(), nullptr);
    EXPECT_TRUE(f.film->GetAnimation()->getFrames().empty());
    const double start = w.Now();
    f.start();
    // The film keeps its full length even without pictures, so whoever waits for the call-back
    // sees the same timing.
    w.advance(kFilmEnd + 0.1f);
    ASSERT_EQ(f.listener->calls.size(), 1u) << "missing frames keep the film's length";
    EXPECT_NEAR(f.listener->calls[0] - start, kFilmEnd, 0.05);
    // A second Load changes nothing.
    gx::Node* sprite = f.film->GetFilmSprite();
    f.film->Load(f.parent);
    EXPECT_EQ(f.film->GetFilmSprite(), sprite);
    // Counting the children also catches a second sprite added by the repeated Load, which the
    // pointer comparison alone would miss.
    EXPECT_EQ(f.parent->getChildrenCount(), 1u) << "film sprite only: no backdrop picture";
}

TEST(ScoutFilm, ThePreloadCallsBackOnceWhenItsLastFrameArrived) {
    zrtest::FilmWorld w;
    // Real files for the first frames: the loader thread decodes them.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(w.WriteFrame(AniGacha::FramePath(i)));
    Film f(w.scene());
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    f.film->LoadAsyncTexture(f.listener, GX_CALL(Listener::Done));
    EXPECT_TRUE(f.film->IsLoading());
    EXPECT_EQ(cache->getPendingAsyncCount(), 58u + 1u) << "the frames and the backdrop";
    EXPECT_TRUE(f.listener->calls.empty()) << "never from inside the call";
    // Waits for the call-back itself. The files are decoded on another thread, so the number of
    // steps needed is not fixed.
    ASSERT_TRUE(w.stepUntilLoaded([&] { return !f.listener->calls.empty(); }));
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u) << "the call-back followed the last";
    EXPECT_NE(cache->textureForKey(AniGacha::FramePath(0)), nullptr);
    // A placeholder would also be found under this key. Since the file was written above, the
    // texture has to come from the real picture.
    EXPECT_FALSE(cache->textureForKey(AniGacha::FramePath(0))->isPlaceholder());
    w.advance(0.5f);
    EXPECT_EQ(f.listener->calls.size(), 1u);
    EXPECT_FALSE(f.film->IsLoading());
}

TEST(ScoutFilm, APreloadAskedAgainOrCancelledCallsNoMoreThanOnce) {
    struct Case {
        const char* name;
        int loads;
        bool cancel;
        size_t calls;
    };
    // Asking twice must merge into one call-back, and after a cancel there must be none.
    for (const Case& c : {Case{"asked twice", 2, false, 1}, Case{"cancelled", 1, true, 0}}) {
        SCOPED_TRACE(c.name);
        zrtest::FilmWorld w;
        Film f(w.scene());
        for (int i = 0; i < c.loads; ++i)
            f.film->LoadAsyncTexture(f.listener, GX_CALL(Listener::Done));
        if (c.cancel)
            f.film->CancelLoad();
        // Waits for the loads to run out and not for the call-back, which never comes in the
        // cancelled case.
        ASSERT_TRUE(
            w.stepUntilLoaded([] { return gx::TextureCache::getInstance()->getPendingAsyncCount() == 0; }));
        w.advance(0.5f);
        EXPECT_EQ(f.listener->calls.size(), c.calls);
    }
}

TEST(ScoutFilm, TheButtonLoopShowsThirtyFramesHidesHalfASecondAndRestartsAsOne) {
    zrtest::FilmWorld w;
    layerAniGachaBtn* button = layerAniGachaBtn::create();
    ASSERT_NE(button, nullptr);
    w.scene()->addChild(button);
    gx::Sprite* sprite = button->GetSprite();
    ASSERT_NE(sprite, nullptr);
    // The pictures are numbered 2 to 31, which makes the 30 frames of the loop.
    const std::string first = ZRUTIL::GetResDir(0, ZRUTIL::Format(layerAniGachaBtn::kFramePattern, 2));
    const std::string last = ZRUTIL::GetResDir(0, ZRUTIL::Format(layerAniGachaBtn::kFramePattern, 31));
    w.step();
    EXPECT_EQ(w.Shown(sprite), first);
    EXPECT_TRUE(sprite->isVisible());
    // The three advances land at about 1.2, 1.5 and 1.8 seconds: on the last frame, in the
    // half-second pause, and in the next cycle.
    w.advance(1.2f);
    EXPECT_EQ(w.Shown(sprite), last);
    w.advance(0.3f);
    EXPECT_FALSE(sprite->isVisible()) << "the pause after the frames";
    w.advance(0.3f);
    EXPECT_TRUE(sprite->isVisible()) << "the next cycle";

    // A reused cell restarts the loop: still one loop, from its first frame.
    for (int i = 0; i < 3; ++i)
        button->PlayAnimation();
    // Each call to PlayAnimation has to stop the loop before it. Otherwise four loops would change
    // the picture and the visibility of the same sprite.
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    w.step();
    EXPECT_EQ(w.Shown(sprite), first);
}

} // namespace
