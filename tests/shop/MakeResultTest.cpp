// The manufacture result animation on the virtual clock: the background
// loads of each outcome, a success (hammering, the treasure with its count,
// the light stick, the guide, the call-back) and a second success that reuses
// what the first built, a failure after a success, and the sounds going
// whatever was played.

#include "FilmWorld.h"

#include "shop/AniMake.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"

#include <gtest/gtest.h>

namespace {

// The frame range is inclusive at both ends, hence the + 1, and the whole range is played
// kHammerLoops times. Both outcomes begin with this stretch, so the other two lengths are built on
// it.
constexpr float kHammer =
    AniMake::kHammerLoops * (AniMake::kCharacterLast - AniMake::kCharacterFirst + 1) * AniMake::kFrameDelay;
// A success goes on for 3.4 seconds after the hammering before it calls back. If the length of the
// animation changes, this number has to follow, because the advances below are cut from it.
constexpr float kSuccessEnd = kHammer + 3.4f;
// A failure has no fixed tail: it ends when its own frames, again counted inclusively, have run
// through once.
constexpr float kFailEnd = kHammer + (AniMake::kFailLast - AniMake::kFailFirst + 1) * AniMake::kFrameDelay;

// Keeps the virtual time of each call-back instead of a bare count, so a test can check both how
// often it was called and when. It is a gx::Ref because it is handed over as the target of the
// call-back.
class Listener : public gx::Ref {
public:
    std::vector<double> calls;
    void Done() { calls.push_back(zrtest::FilmWorld::Now()); }
};

// Holds what a manufacture needs: a parent node in the scene, the animation and the listener. The
// animation is retained here and the listener comes from new, so the destructor owes one release
// to each. DeInit has to come before the release, while the animation still exists.
struct MakeWorld : zrtest::FilmWorld {
    gx::Node* frame = gx::Node::create();
    AniMake* ani = AniMake::create();
    Listener* listener = new Listener();
    MakeWorld() {
        scene()->addChild(frame);
        ani->retain();
    }
    ~MakeWorld() {
        ani->DeInit();
        ani->release();
        listener->release();
    }
    // Counts the audio records of one kind whose name is the path of the given effect. Each
    // comparison adds 0 or 1 to n. It works only while the engine plays through the recording
    // backend.
    size_t Records(gx::AudioRecord::Kind kind, int effect) const {
        auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
        size_t n = 0;
        for (const auto& r : rec->recordsOf(kind))
            n += r.name == SoundEffect::EffectPath(effect);
        return n;
    }
};

TEST(MakeResult, EachOutcomeLoadsItsFramesInTheBackgroundAndCallsBackOnce) {
    struct Case {
        bool fail;
        size_t frames;
    };
    // The expected numbers are the loads pending right after the request: 14 for a success, 43 for
    // a failure. Adding or dropping a picture in either outcome changes them.
    for (const Case& c : {Case{false, 14}, Case{true, 43}}) {
        SCOPED_TRACE(c.fail ? "failure" : "success");
        MakeWorld w;
        ASSERT_TRUE(w.WriteFrame(AniMake::CharacterFrame(AniMake::kCharacterFirst)));
        if (c.fail)
            w.ani->LoadFailAsyncTexture(w.listener, GX_CALL(Listener::Done));
        else
            w.ani->LoadSuccessAsyncTexture(w.listener, GX_CALL(Listener::Done));
        // Only the flag of the requested outcome may be up; asking for one must not mark the other
        // as requested.
        EXPECT_EQ(w.ani->IsFailRequested(), c.fail);
        EXPECT_EQ(w.ani->IsSuccessRequested(), !c.fail);
        EXPECT_EQ(gx::TextureCache::getInstance()->getPendingAsyncCount(), c.frames);
        // The call-back must not come from inside the load call, even though the listener is
        // already known by then.
        EXPECT_TRUE(w.listener->calls.empty());
        // Steps until the first call-back instead of for a fixed time, because the loading does
        // not finish at a set virtual moment.
        ASSERT_TRUE(w.stepUntilLoaded([&] { return !w.listener->calls.empty(); }));
        EXPECT_EQ(gx::TextureCache::getInstance()->getPendingAsyncCount(), 0u);
        // Half a second more gives a second, unwanted call-back the chance to show up before the
        // count is checked.
        w.advance(0.5f);
        EXPECT_EQ(w.listener->calls.size(), 1u);
    }
}

TEST(MakeResult, ASuccessHammersShowsTheTreasureAndItsCountThenCallsBack) {
    MakeWorld w;
    w.ani->LoadSuccess("trea_0101", w.frame, 3, w.listener, GX_CALL(Listener::Done));
    ASSERT_NE(w.ani->GetCharacter(), nullptr);
    ASSERT_NE(w.ani->GetTreasure(), nullptr);
    ASSERT_NE(w.ani->GetGuide(), nullptr);
    // Loading only prepares the nodes. They stay hidden until Start and the sequence show them.
    EXPECT_FALSE(w.ani->GetCharacter()->isVisible());
    EXPECT_FALSE(w.ani->GetTreasure()->isVisible());
    EXPECT_EQ(w.Shown(w.ani->GetTreasure()), ZRUTIL::GetResDir(5, "trea_0101"));
    EXPECT_EQ(w.ani->GetCountLabel()->getString(), "x 3");
    // The count is drawn as one label over several outline labels, so each of them has to carry
    // the same text or the outline would not match.
    for (int i = 0; i < AniMake::kOutlines; ++i)
        EXPECT_EQ(w.ani->GetOutline(i)->getString(), "x 3");

    const double start = w.Now();
    w.ani->Start(true);
    w.step();
    EXPECT_TRUE(w.ani->GetCharacter()->isVisible());
    EXPECT_TRUE(w.ani->GetTown()->isVisible());
    // After a single step the fade has begun but cannot be complete, so the opacity is merely
    // below 255.
    EXPECT_LT(w.ani->GetBack()->getOpacity(), 255) << "fading in";
    EXPECT_EQ(w.PlaysOf(AniMake::kHammerSound, start).size(), 1u);
    EXPECT_EQ(w.Shown(w.ani->GetCharacter()), AniMake::CharacterFrame(AniMake::kCharacterFirst));
    // With the step above, the clock now stands just short of the end of the hammering. The next
    // 0.2 seconds cross it, which brackets the moment the success sound starts.
    w.advance(kHammer - 0.1f);
    EXPECT_TRUE(w.PlaysOf(AniMake::kSuccessSound, start).empty());
    w.advance(0.2f);
    ASSERT_EQ(w.PlaysOf(AniMake::kSuccessSound, start).size(), 1u);
    // PlaysOf gives times counted from start, so the value compares with kHammer directly. The
    // listener keeps absolute times, which is why start is subtracted further down.
    EXPECT_NEAR(w.PlaysOf(AniMake::kSuccessSound, start)[0], kHammer, 0.05);
    EXPECT_FALSE(w.ani->GetCharacter()->isVisible());
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it from the mixed node classes.
    for (gx::Node* shown :
         {static_cast<gx::Node*>(w.ani->GetTreasure()), static_cast<gx::Node*>(w.ani->GetCountLabel()),
          static_cast<gx::Node*>(w.ani->GetOutline(2)), static_cast<gx::Node*>(w.ani->GetLightStick()),
          static_cast<gx::Node*>(w.ani->GetCaption()), static_cast<gx::Node*>(w.ani->GetGuide())})
        EXPECT_TRUE(shown->isVisible());
    w.advance(1.5f);
    EXPECT_GT(w.ani->GetLightStick()->getRotation(), 0) << "turning";
    EXPECT_TRUE(w.listener->calls.empty());
    // The clock stands 1.6 seconds past the hammering (0.1 + 1.5). Taking that from the 3.4 second
    // tail and adding 0.1 gives 1.9, which ends 0.1 seconds after the expected call-back.
    w.advance(kSuccessEnd - kHammer - 1.6f + 0.1f);
    ASSERT_EQ(w.listener->calls.size(), 1u);
    EXPECT_NEAR(w.listener->calls[0] - start, kSuccessEnd, 0.05);
    // Two full turns. The angle is not wrapped to 0, so a reload has to set it back itself, as
    // checked below.
    EXPECT_FLOAT_EQ(w.ani->GetLightStick()->getRotation(), 720);
    w.ani->End(true);
    for (gx::Node* hidden :
         {static_cast<gx::Node*>(w.ani->GetTown()), static_cast<gx::Node*>(w.ani->GetBack()),
          static_cast<gx::Node*>(w.ani->GetLightStick()), static_cast<gx::Node*>(w.ani->GetCaption()),
          static_cast<gx::Node*>(w.ani->GetGuide())})
        EXPECT_FALSE(hidden->isVisible());

    // A second success plays the kept sequence with the new treasure and count.
    gx::FiniteTimeAction* kept = w.ani->GetSuccessSequence();
    w.ani->LoadSuccess("trea_0202", w.frame, 5, w.listener, GX_CALL(Listener::Done));
    // The same pointer means that the sequence was reused and not built again; only the picture,
    // the count and the starting positions are renewed.
    EXPECT_EQ(w.ani->GetSuccessSequence(), kept);
    EXPECT_EQ(w.Shown(w.ani->GetTreasure()), ZRUTIL::GetResDir(5, "trea_0202"));
    EXPECT_EQ(w.ani->GetCountLabel()->getString(), "x 5");
    EXPECT_FLOAT_EQ(w.ani->GetGuide()->getPositionX(), AniMake::kGuideX);
    EXPECT_FLOAT_EQ(w.ani->GetLightStick()->getRotation(), 0) << "turns its full 720 again";
    w.ani->Start(true);
    w.advance(kSuccessEnd + 0.1f);
    // The listener was not cleared, so the total is 2: one call-back for each success.
    EXPECT_EQ(w.listener->calls.size(), 2u);
    EXPECT_FLOAT_EQ(w.ani->GetLightStick()->getRotation(), 720);
}

// Runs a whole success first, so that the failure has to work on nodes which the other outcome has
// already built, moved and hidden.
TEST(MakeResult, AFailureAfterASuccessShowsTheBoxAndTheFailureFrames) {
    MakeWorld w;
    w.ani->LoadSuccess("trea_0101", w.frame, 1, w.listener, GX_CALL(Listener::Done));
    w.ani->Start(true);
    w.advance(kSuccessEnd + 0.1f);
    w.ani->End(true);
    w.ani->LoadFail(w.frame, w.listener, GX_CALL(Listener::Done));
    ASSERT_NE(w.ani->GetFailBox(), nullptr);
    EXPECT_FALSE(w.ani->GetFailBox()->isVisible());
    // Taken after the success has ended, so PlaysOf leaves out the sounds of the first run and the
    // check for no success sound means something.
    const double start = w.Now();
    w.ani->Start(false);
    w.advance(kHammer + 0.1f);
    EXPECT_FLOAT_EQ(w.ani->GetCharacter()->getPositionY(), AniMake::kFailCharacterY);
    EXPECT_TRUE(w.ani->GetFailBox()->isVisible());
    EXPECT_EQ(w.PlaysOf(AniMake::kFailSound, start).size(), 1u);
    // At 0.1 seconds past the hammering the character, now at its failure height, already shows
    // the second failure frame.
    EXPECT_EQ(w.Shown(w.ani->GetCharacter()), AniMake::FailFrame(AniMake::kFailFirst + 1));
    EXPECT_TRUE(w.PlaysOf(AniMake::kSuccessSound, start).empty());
    // Together with the 0.1 seconds already spent, this ends 0.1 seconds after kFailEnd.
    w.advance(kFailEnd - kHammer);
    // The first entry belongs to the success, so the failure's own call-back is calls[1].
    ASSERT_EQ(w.listener->calls.size(), 2u);
    EXPECT_NEAR(w.listener->calls[1] - start, kFailEnd, 0.05);
    w.ani->End(false);
    // End(false) has to undo the failure height, or the next hammering would start with the
    // character in the wrong place.
    EXPECT_FLOAT_EQ(w.ani->GetCharacter()->getPositionY(), AniMake::kCharacterY);
    EXPECT_FALSE(w.ani->GetTown()->isVisible());
}

TEST(MakeResult, DeInitUnloadsTheSoundsWhicheverOutcomePlayedAndOnlyOnce) {
    struct Case {
        const char* name;
        bool success, fail;
    };
    for (const Case& c :
         {Case{"none", false, false}, Case{"failure only", false, true}, Case{"success", true, false}}) {
        SCOPED_TRACE(c.name);
        MakeWorld w;
        // The sound is already preloaded once the world is built, before any outcome has been
        // loaded.
        EXPECT_EQ(w.Records(gx::AudioRecord::Kind::PreloadEffect, AniMake::kHammerSound), 1u);
        if (c.success)
            w.ani->LoadSuccess("trea_0101", w.frame, 1, w.listener, GX_CALL(Listener::Done));
        if (c.fail)
            w.ani->LoadFail(w.frame, w.listener, GX_CALL(Listener::Done));
        w.ani->DeInit();
        // The second call must record no further unload. The destructor of the world calls DeInit
        // once more, but only after these counts were read.
        w.ani->DeInit();
        // All three sounds are expected to be unloaded exactly once in every case, even for an
        // outcome that was never loaded.
        for (int effect : {AniMake::kSuccessSound, AniMake::kFailSound, AniMake::kHammerSound})
            EXPECT_EQ(w.Records(gx::AudioRecord::Kind::UnloadEffect, effect), 1u) << effect;
        EXPECT_EQ(w.ani->GetSuccessSequence(), nullptr);
        EXPECT_EQ(w.ani->GetFailSequence(), nullptr);
    }
}

} // namespace
