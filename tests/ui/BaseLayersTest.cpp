// The base layers: scene layers and the music, popups and their blocker,
// the blocked-account notice and the loading overlay.

#include "DatabaseWorld.h"
#include "FontTable.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "SoundBgm.h"
#include "data/ZRGameData.h"
#include "ui/ZRLayer.h"
#include "ui/ZRSLayer.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

namespace {

using Kind = gx::AudioRecord::Kind;

struct SceneMusic : ::testing::Test {
    zrtest::World w;
    SoundBgm bgm;

    void SetUp() override {
        ZRGameData::GetInst()->m_UserLocal = USERLOCAL_DATA();
        bgm.InitSoundBgm();
        g_pSoundBgm = &bgm;
        ZRSLayer::gBeforeBgmOn = false;
    }
    void TearDown() override {
        g_pSoundBgm = nullptr;
        ZRSLayer::gBeforeBgmOn = false;
        ZRGameData::Release();
    }
    size_t stops() {
        auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
        return rec->recordsOf(Kind::StopMusic).size();
    }
};

TEST_F(SceneMusic, SceneLayersSilenceTheMusicUntilATrackWasStartedBeforeThem) {
    bgm.DefRun(0, true);
    ASSERT_TRUE(gx::AudioEngine::getInstance()->isMusicPlaying());
    ASSERT_NE(ZRSLayer::create(), nullptr);
    EXPECT_EQ(stops(), 1u);
    EXPECT_FALSE(gx::AudioEngine::getInstance()->isMusicPlaying());

    // The title menu starts its track and sets the flag: later scenes keep it.
    bgm.DefRun(0, true);
    ZRSLayer::gBeforeBgmOn = true;
    ASSERT_NE(ZRSLayer::create(), nullptr);
    EXPECT_EQ(stops(), 1u);
    EXPECT_TRUE(gx::AudioEngine::getInstance()->isMusicPlaying());

    // Plain screen layers never touch the music.
    ZRSLayer::gBeforeBgmOn = false;
    ASSERT_NE(ZRLayer::create(), nullptr);
    EXPECT_EQ(stops(), 1u);
}

} // namespace
