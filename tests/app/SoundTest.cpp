/*
 * Checks music, effects and voice lines by reading the log of a recording audio backend: which
 * files were played or unloaded, in what order and whether they loop. The fixture owns the music
 * and effect objects, while the user's switches and the voice language sit in the ZRGameData
 * singleton. That data is reset before each test and released after it, so settings don't carry
 * over.
 */
#include "World.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "data/ZRGameData.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = gx::AudioRecord::Kind;

struct SoundTest : ::testing::Test {
    zrtest::World world;
    SoundBgm bgm;
    // Counted by reference, so TearDown gives it back with release instead of deleting it.
    SoundEffect* se = new SoundEffect();

    void SetUp() override {
        ZRGameData::GetInst()->m_UserLocal = USERLOCAL_DATA();
        bgm.InitSoundBgm();
    }
    void TearDown() override {
        // The effects go first, while the game data and the world are still there.
        se->release();
        ZRGameData::Release();
    }
    gx::RecordingAudioBackend* rec() {
        return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
    }
    std::vector<std::string> names(Kind kind) {
        std::vector<std::string> out;
        for (const auto& r : rec()->recordsOf(kind))
            out.push_back(r.name);
        return out;
    }
};

TEST_F(SoundTest, MusicOffRemembersTheTrackForLater) {
    ZRGameData::GetInst()->m_UserLocal.user_bgm = false;
    bgm.DefRun(0, true);
    EXPECT_TRUE(names(Kind::PlayMusic).empty());
    // Nothing was played, yet the track is kept, and OnBgm starts it with its loop flag once the
    // switch is on.
    EXPECT_EQ(bgm.GetCurrentTrack(), 0);

    ZRGameData::GetInst()->m_UserLocal.user_bgm = true;
    bgm.OnBgm();
    auto plays = rec()->recordsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "sound/q4taviBGM01_fix.mp3");
    EXPECT_TRUE(plays[0].loop);
}

TEST_F(SoundTest, OnceOnlyTrackLeavesNoCurrentTrackAndOutOfRangePlaysNothing) {
    bgm.DefRun(1, false);
    EXPECT_EQ(names(Kind::PlayMusic), std::vector<std::string>{"sound/q4taviBGM02_fix.mp3"});
    EXPECT_EQ(bgm.GetCurrentTrack(), -1);
    // Without a current track there is nothing to resume, and 3 is past the last track, so the
    // count below stays at one.
    bgm.OnBgm();
    bgm.DefRun(3, true);
    EXPECT_EQ(names(Kind::PlayMusic).size(), 1u);
    EXPECT_FLOAT_EQ(gx::AudioEngine::getInstance()->getMusicVolume(), 0.8f);
}

TEST_F(SoundTest, EffectFilesAndSwitch) {
    struct Case {
        int effect;
        const char* file;
    };
    // Valid effects run from 0 to 66, and the number in the file name is not the index: 21 is se14
    // and 66 is se81.
    for (Case c : {Case{0, "sound/q4tavi_se01.wav"}, Case{21, "sound/q4tavi_se14.wav"},
                   Case{66, "sound/q4tavi_se81.wav"}, Case{67, ""}, Case{-1, ""}})
        EXPECT_EQ(SoundEffect::EffectPath(c.effect), c.file) << c.effect;

    se->PlaySE(5, true);
    se->PlaySE(67, false);
    auto plays = rec()->recordsOf(Kind::PlayEffect);
    // Effect 67 has no file and leaves no record.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "sound/q4tavi_se71.wav");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(se->GetLastSoundId(5), plays[0].id);

    ZRGameData::GetInst()->m_UserLocal.user_effect = false;
    se->PlaySE(0, false);
    EXPECT_EQ(rec()->recordsOf(Kind::PlayEffect).size(), 1u);
}

TEST_F(SoundTest, UnloadGroups) {
    se->ReleaseSETown();
    se->ReleaseSEBattle(EBATTLE_SOUND_TYPE_3);
    se->ReleaseSEBattle(static_cast<EBATTLE_SOUND_TYPE>(4));
    std::vector<std::string> expected;
    for (int i : {0, 1, 2, 3, 4, 5, 56, 57, 58})
        expected.push_back(SoundEffect::EffectPath(i));
    // Compares the order of the unloads as well as their names.
    EXPECT_EQ(names(Kind::UnloadEffect), expected);
}

TEST_F(SoundTest, VoiceLinesByLanguageUnloadThePreviousOne) {
    ZRGameData::GetInst()->SetVoiceLocal(1);
    se->PlayVoice(5);
    ZRGameData::GetInst()->SetVoiceLocal(2);
    se->PlayVoice(5);
    EXPECT_EQ(names(Kind::PlayEffect),
              (std::vector<std::string>{"voice_kor/Kuru_speak_005.wav", "voice_jap/Kuru_speak_005.mp3"}));
    // Just the earlier line is unloaded; the one played last stays loaded.
    EXPECT_EQ(names(Kind::UnloadEffect), std::vector<std::string>{"voice_kor/Kuru_speak_005.wav"});

    ZRGameData::GetInst()->m_UserLocal.user_voiceonoff = 0;
    se->PlayVoice(6);
    // With the voice switch off the count stays at the two lines from before.
    EXPECT_EQ(names(Kind::PlayEffect).size(), 2u);
}

} // namespace
