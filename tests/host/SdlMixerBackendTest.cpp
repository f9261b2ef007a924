/*
 * Runs SdlMixerBackend against the real SDL_mixer with a silent driver and checks its effects, its
 * music and its handling of files that cannot be played. MixerWorld writes two tones and a broken
 * file, collects the log lines and opens the backend, so each test first asserts that the mixer
 * exists. The tests then compare the backend's own answers with SDL_mixer's state, finding an
 * effect's channel through the id it was played with.
 */
#include "World.h"

#include "SdlMixerBackend.h"

#include "gx/core/Log.h"

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A mono 16-bit WAV of a tone, long enough to be playing throughout a test.
void writeTone(const std::string& path, float seconds) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> pcm(samples);
    // The peak of 8000 stays well inside the 16-bit limit of 32767.
    for (uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = samples * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 36 more header bytes plus the
    // samples. A 20 s tone has 441000 samples, or 882000 bytes, so 882036 is written.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, 22050 x 2 = 44100, followed by the bytes per sample frame and the bits per
    // sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

struct MixerWorld : zrtest::World {
    MixerWorld() {
        // The dummy driver plays to nowhere, so this runs without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        tone = writableDir() + "tone.wav";
        writeTone(tone, 20);
        other = writableDir() + "other.wav";
        writeTone(other, 20);
        broken = writableDir() + "broken.wav";
        std::ofstream(broken) << "RIFF not really a sound";
        // The sink captures this world, so the previous one is kept to be put back before the
        // world is gone.
        previous = gx::setLogSink([this](const std::string& line) { logged.push_back(line); });
        std::string error;
        // SDL picks its driver when audio is initialised, so the variable has to be set before
        // this call.
        mixer = SdlMixerBackend::open(error);
        EXPECT_NE(mixer, nullptr) << error;
    }
    ~MixerWorld() {
        // The mixer goes first, while the sink can still take anything it logs.
        mixer.reset();
        gx::setLogSink(previous);
    }
    int linesAbout(const std::string& what) const {
        int n = 0;
        for (const std::string& l : logged)
            n += l.find(what) != std::string::npos;
        return n;
    }
    std::string tone, other, broken;
    std::vector<std::string> logged;
    gx::LogSink previous;
    std::unique_ptr<SdlMixerBackend> mixer;
};

TEST(SdlMixerBackend, EffectsPlayOnChannelsOfTheirOwnAndStopByTheirIds) {
    MixerWorld world;
    ASSERT_NE(world.mixer, nullptr);
    SdlMixerBackend& m = *world.mixer;
    m.playEffect(1, "se1.wav", world.tone, false);
    m.playEffect(2, "se2.wav", world.other, true);
    const int c1 = m.channelOf(1), c2 = m.channelOf(2);
    ASSERT_GE(c1, 0);
    ASSERT_GE(c2, 0);
    EXPECT_NE(c1, c2);

    m.pauseEffect(1);
    EXPECT_EQ(Mix_Paused(c1), 1);
    EXPECT_EQ(Mix_Paused(c2), 0);
    m.resumeEffect(1);
    EXPECT_EQ(Mix_Paused(c1), 0);
    m.stopEffect(1);
    // An id with nothing playing has channel -1; stopping one effect leaves the other on its
    // channel.
    EXPECT_EQ(m.channelOf(1), -1);
    EXPECT_EQ(m.channelOf(2), c2);

    // More effects than channels: more channels are made.
    for (unsigned id = 10; id < 50; ++id)
        m.playEffect(id, "se1.wav", world.tone, false);
    for (unsigned id = 10; id < 50; ++id)
        EXPECT_GE(m.channelOf(id), 0) << id;
    // The looping effect keeps its channel while forty more are added.
    EXPECT_EQ(m.channelOf(2), c2);

    // Unloading a file stops what plays it.
    m.unloadEffect("se1.wav");
    // Effects are unloaded by name: id 10 was played as se1.wav and stops, id 2 as se2.wav and
    // plays on.
    EXPECT_EQ(m.channelOf(10), -1);
    EXPECT_EQ(m.channelOf(2), c2);
    m.stopAllEffects();
    EXPECT_EQ(m.channelOf(2), -1);
}

TEST(SdlMixerBackend, MusicPlaysPausesAndStops) {
    MixerWorld world;
    ASSERT_NE(world.mixer, nullptr);
    SdlMixerBackend& m = *world.mixer;
    EXPECT_FALSE(m.isMusicPlaying());
    m.playMusic("bgm.wav", world.tone, true);
    EXPECT_TRUE(m.isMusicPlaying());
    EXPECT_TRUE(m.hasMusicSound());
    m.pauseMusic();
    EXPECT_FALSE(m.isMusicPlaying());
    // The backend reports paused music as not playing, so SDL_mixer is asked whether it is paused
    // rather than stopped.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    m.resumeMusic();
    EXPECT_TRUE(m.isMusicPlaying());
    m.stopMusic();
    EXPECT_FALSE(m.isMusicPlaying());
    // Mix_PlayingMusic ignores pausing, so 0 here means the music was really halted.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(SdlMixerBackend, MissingAndUnreadableFilesPlayAsSilenceLoggedOnce) {
    MixerWorld world;
    ASSERT_NE(world.mixer, nullptr);
    SdlMixerBackend& m = *world.mixer;
    struct Case {
        const char* name;
        std::string path;
        int logLines;
    };
    // Each case tries its path four times, as music and as an effect in two rounds, yet the
    // unreadable file may be logged only once.
    const Case cases[] = {{"no file", "", 0}, {"unreadable", world.broken, 1}};
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            m.playMusic(c.name, c.path, true);
            // Music without sound still counts as playing and can be paused, so callers see the
            // same states as with a real file.
            EXPECT_TRUE(m.isMusicPlaying()) << c.name;
            EXPECT_FALSE(m.hasMusicSound()) << c.name;
            m.playEffect(7, c.name, c.path, false);
            EXPECT_EQ(m.channelOf(7), -1) << c.name;
        }
        m.pauseMusic();
        EXPECT_FALSE(m.isMusicPlaying()) << c.name;
        m.stopMusic();
        // An empty string is found in every line, so counting it would count the whole log.
        if (!c.path.empty()) {
            EXPECT_EQ(world.linesAbout(c.path), c.logLines) << c.name;
        }
    }
    // A real file still plays after them.
    m.playMusic("bgm.wav", world.tone, false);
    EXPECT_TRUE(m.hasMusicSound());
}

} // namespace
