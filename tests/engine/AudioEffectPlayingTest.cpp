// Whether an effect is still sounding, as the audio engine reports it.

#include "World.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/audio/SilentAudioBackend.h"
#include "gx/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

gx::AudioEngine* audio() {
    return gx::AudioEngine::getInstance();
}

// Null when the engine runs on another kind of back-end; the case that finishes an effect relies
// on the headless default.
gx::RecordingAudioBackend* recorder() {
    return dynamic_cast<gx::RecordingAudioBackend*>(audio()->getBackend());
}

struct Case {
    const char* what;
    const char* file;
    bool loop;
    // Runs after the play with the id it gave, and brings the effect into the state being asked
    // about.
    std::function<void(unsigned id)> then;
    bool playing;
};

// A paused effect still counts as playing. With no file, a single play is over at once, while a
// looped one goes on counting as playing.
TEST(AudioEffectPlaying, TrueFromThePlayUntilTheEffectEndsOrStops) {
    const Case cases[] = {
        {"just played", "sound/voice.mp3", false, [](unsigned) {}, true},
        {"paused", "sound/voice.mp3", false, [](unsigned id) { audio()->pauseEffect(id); }, true},
        {"at its end", "sound/voice.mp3", false, [](unsigned id) { recorder()->finishEffect(id); }, false},
        {"stopped", "sound/voice.mp3", false, [](unsigned id) { audio()->stopEffect(id); }, false},
        {"its file unloaded", "sound/voice.mp3", false,
         [](unsigned) { audio()->unloadEffect("sound/voice.mp3"); }, false},
        {"a missing file: over at once", "sound/none.mp3", false, [](unsigned) {}, false},
        {"a missing file, looping", "sound/none.mp3", true, [](unsigned) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zrtest::World world;
        std::filesystem::create_directories(world.writableDir() + "sound");
        std::ofstream(world.writableDir() + "sound/voice.mp3") << "ID3";
        gx::FileUtils::getInstance()->addSearchPath(world.writableDir());
        world.runScene();
        unsigned id = audio()->playEffect(c.file, c.loop);
        c.then(id);
        EXPECT_EQ(audio()->isEffectPlaying(id), c.playing);
    }
    zrtest::World world;
    // Neither id was handed out in this fresh world, so the answer is a plain false.
    EXPECT_FALSE(audio()->isEffectPlaying(0));
    EXPECT_FALSE(audio()->isEffectPlaying(12345));
}

// The effect is looped because the recording back-end counts a looped missing file as playing;
// false here therefore comes from the back-end, not from the absent file.
TEST(AudioEffectPlaying, ABackEndThatCannotTellAnswersFalse) {
    zrtest::World world;
    audio()->setBackendFactory([] { return std::make_unique<gx::SilentAudioBackend>(); });
    audio()->end();
    unsigned id = audio()->playEffect("sound/voice.mp3", true);
    EXPECT_FALSE(audio()->isEffectPlaying(id));
    // The engine is a shared instance, so the default factory is put back and the silent back-end
    // ended before another test runs.
    audio()->setBackendFactory(nullptr);
    audio()->end();
}

} // namespace
