/*
 * Drives the audio engine through its public calls and reads back what reached the back-end. In
 * headless runs that back-end records calls with id, name, time and state, so no sound is needed.
 * The engine is one shared instance: a test starts from a world, whose reset ends the audio, and
 * the test that swaps the back-end factory puts the default back. Together the tests follow
 * effects, music, missing files, volumes and restarts.
 */
#include "World.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/audio/SilentAudioBackend.h"
#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = gx::AudioRecord::Kind;

gx::AudioEngine* audio() {
    return gx::AudioEngine::getInstance();
}

gx::RecordingAudioBackend* recorder() {
    return dynamic_cast<gx::RecordingAudioBackend*>(audio()->getBackend());
}

// A world whose search path holds a few sound files (their bytes do not
// matter to the recording back-end).
struct SoundWorld : zrtest::World {
    SoundWorld() {
        std::filesystem::create_directories(writableDir() + "sound");
        for (const char* name : {"sound/bgm01.mp3", "sound/bgm02.mp3", "sound/se01.wav", "sound/se02.wav"})
            std::ofstream(writableDir() + name) << "RIFF";
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
    }
};

TEST(AudioEngine, RecordsOneEffectIdThroughLoopPauseResumeAndStopOnTheVirtualClock) {
    SoundWorld world;
    world.runScene();
    ASSERT_NE(recorder(), nullptr); // the default when headless
    // Empties the record list so that the four calls below are its whole content and index 0 is
    // the play.
    recorder()->clear();
    // Records are stamped with the director's running total, so times are compared relative to
    // this start: 0, 0.5, 0.5 + 0.5 = 1.0, 1.0 + 1.0 = 2.0.
    double t0 = gx::Director::getInstance()->getTotalTime();

    unsigned id = audio()->playEffect("sound/se01.wav", true);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(recorder()->effectState(id), gx::EffectState::Playing);
    world.advance(0.5f);
    audio()->pauseEffect(id);
    EXPECT_EQ(recorder()->effectState(id), gx::EffectState::Paused);
    world.advance(0.5f);
    audio()->resumeEffect(id);
    EXPECT_EQ(recorder()->effectState(id), gx::EffectState::Playing);
    world.advance(1.0f);
    audio()->stopEffect(id);
    EXPECT_EQ(recorder()->effectState(id), gx::EffectState::Stopped);

    const auto& r = recorder()->records();
    ASSERT_EQ(r.size(), 4u);
    const Kind kinds[] = {Kind::PlayEffect, Kind::PauseEffect, Kind::ResumeEffect, Kind::StopEffect};
    const double at[] = {0.0, 0.5, 1.0, 2.0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].kind, kinds[i]) << i;
        EXPECT_EQ(r[i].id, id) << i;
        EXPECT_NEAR(r[i].time - t0, at[i], 1e-3) << i;
    }
    EXPECT_EQ(r[0].name, "sound/se01.wav");
    EXPECT_TRUE(r[0].loop);
    EXPECT_TRUE(r[0].found);

    // A second play gets its own id; a looping effect does not end by itself.
    unsigned again = audio()->playEffect("sound/se01.wav");
    EXPECT_NE(again, id);
    recorder()->finishEffect(again);
    EXPECT_EQ(recorder()->effectState(again), gx::EffectState::Finished);
    unsigned looped = audio()->playEffect("sound/se02.wav", true);
    recorder()->finishEffect(looped);
    EXPECT_EQ(recorder()->effectState(looped), gx::EffectState::Playing);
}

TEST(AudioEngine, MusicPlayStopRewindPauseAndResume) {
    SoundWorld world;
    struct Step {
        const char* what;
        void (*act)();
        bool playing;
    };
    // The steps run in order on one engine, and the later ones build on the state left before
    // them: resume works after a pause but not after a stop, and rewind starts a track again that
    // had run out.
    const Step steps[] = {
        {"play looped", [] { audio()->playMusic("sound/bgm01.mp3", true); }, true},
        {"pause", [] { audio()->pauseMusic(); }, false},
        {"resume", [] { audio()->resumeMusic(); }, true},
        {"stop", [] { audio()->stopMusic(); }, false},
        {"resume after stop", [] { audio()->resumeMusic(); }, false},
        {"play once", [] { audio()->playMusic("sound/bgm02.mp3", false); }, true},
        {"track ends", [] { recorder()->finishMusic(); }, false},
        {"rewind restarts it", [] { audio()->rewindMusic(); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(audio()->isMusicPlaying(), s.playing) << s.what;
    }
    // A track that has ended stays the current one, which lets rewind restart it.
    EXPECT_EQ(recorder()->currentMusic(), "sound/bgm02.mp3");
    auto plays = recorder()->recordsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
    // Neither the second play nor the track's own end counts as a stop: the one record is from the
    // explicit call.
    EXPECT_EQ(recorder()->recordsOf(Kind::StopMusic).size(), 1u);
    EXPECT_EQ(recorder()->recordsOf(Kind::RewindMusic).size(), 1u);
}

TEST(AudioEngine, PauseAndResumeAllTouchOnlyWhatIsPlayingAndUnloadStopsThatFile) {
    SoundWorld world;
    unsigned a = audio()->playEffect("sound/se01.wav", true);
    unsigned b = audio()->playEffect("sound/se02.wav", true);
    // Three effects in three states: a playing, b stopped, done finished. Only a may change on
    // pause and resume; a resume that touched b would restart a sound that was stopped on purpose.
    unsigned done = audio()->playEffect("sound/se02.wav");
    recorder()->finishEffect(done);
    audio()->stopEffect(b);
    audio()->pauseAllEffects();
    EXPECT_EQ(recorder()->effectState(a), gx::EffectState::Paused);
    EXPECT_EQ(recorder()->effectState(b), gx::EffectState::Stopped);
    EXPECT_EQ(recorder()->effectState(done), gx::EffectState::Finished);
    audio()->resumeAllEffects();
    EXPECT_EQ(recorder()->effectState(a), gx::EffectState::Playing);
    EXPECT_EQ(recorder()->effectState(b), gx::EffectState::Stopped);

    audio()->preloadEffect("sound/se01.wav");
    EXPECT_TRUE(recorder()->isPreloaded("sound/se01.wav"));
    // Unloading does two things: the file is no longer preloaded, and the looping effect still
    // playing from it stops.
    audio()->unloadEffect("sound/se01.wav");
    EXPECT_FALSE(recorder()->isPreloaded("sound/se01.wav"));
    EXPECT_EQ(recorder()->effectState(a), gx::EffectState::Stopped);

    unsigned c = audio()->playEffect("sound/se02.wav", true);
    audio()->stopAllEffects();
    EXPECT_EQ(recorder()->effectState(c), gx::EffectState::Stopped);
}

TEST(AudioEngine, MissingFilesPlayAsSilenceLoggedOncePerFile) {
    SoundWorld world;
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so the old sink has to be back before that
    // vector goes out of scope.
    gx::LogSink old = gx::setLogSink([&](const std::string& line) { lines.push_back(line); });
    unsigned id = audio()->playEffect("sound/nothere.wav");
    audio()->playEffect("sound/nothere.wav");
    audio()->preloadEffect("sound/nothere.wav");
    audio()->playMusic("sound/gone.mp3", false);
    bool onceOver = audio()->isMusicPlaying();
    audio()->playMusic("sound/gone.mp3", true);
    bool loopedPlays = audio()->isMusicPlaying();
    audio()->playEffect("sound/se01.wav");
    gx::setLogSink(old);

    EXPECT_NE(id, 0u);
    // Preloading adds no play record, so index 0 and 1 are the two plays of the missing file and
    // index 2 is the existing one.
    EXPECT_FALSE(recorder()->recordsOf(Kind::PlayEffect)[0].found);
    EXPECT_TRUE(recorder()->recordsOf(Kind::PlayEffect)[2].found);
    EXPECT_EQ(recorder()->effectState(id), gx::EffectState::Finished);
    EXPECT_FALSE(onceOver);
    EXPECT_TRUE(loopedPlays);
    // Five requests for two missing names give two lines: three uses of the effect file and two of
    // the track are logged once each.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("sound/nothere.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("sound/gone.mp3"), std::string::npos) << lines[1];
}

TEST(AudioEngine, VolumesAreClampedAndPassedOn) {
    SoundWorld world;
    // The range is 0 to 1: 1.5 becomes 1.0 and -0.2 becomes 0. The engine's own value and the one
    // handed to the back-end must agree.
    const struct { float asked, kept; } cases[] = {{0.8f, 0.8f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        audio()->setMusicVolume(c.asked);
        audio()->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio()->getMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.kept);
        EXPECT_FLOAT_EQ(recorder()->recordsOf(Kind::MusicVolume).back().volume, c.kept);
        EXPECT_FLOAT_EQ(recorder()->recordsOf(Kind::EffectsVolume).back().volume, c.kept);
    }
}

TEST(AudioEngine, EndAndResetStartAFreshBackEndFromTheFactory) {
    {
        // The inner scope destroys this world first, so neither the music nor the 0.3 volume may
        // reach the next one.
        SoundWorld world;
        audio()->playMusic("sound/bgm01.mp3", true);
        audio()->setMusicVolume(0.3f);
    }
    SoundWorld world; // the reset between the worlds ended the audio
    EXPECT_TRUE(recorder()->records().empty());
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);

    // The factory is set first and end() called after it, so the next back-end is made by the new
    // factory. The silent one still keeps track of music playing and paused.
    audio()->setBackendFactory([] { return std::make_unique<gx::SilentAudioBackend>(); });
    audio()->end();
    EXPECT_EQ(recorder(), nullptr);
    audio()->playMusic("sound/bgm01.mp3", false);
    EXPECT_TRUE(audio()->isMusicPlaying());
    audio()->pauseMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    audio()->setBackendFactory(nullptr);
    audio()->end();
    EXPECT_NE(recorder(), nullptr);
}

} // namespace
