// The hub's music on arrival: the town track starts unless the scene before
// handed over a track that still plays, or the player switched music off.

#include "HubWorld.h"

#include "SoundBgm.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

namespace {

using zrtest::HubWorld;

struct MusicCase {
    const char* what;
    bool handedOver; // ZRSLayer::gBeforeBgmOn
    bool musicOn;
    int playing; // the track the scene before left playing, -1 none
    int after;   // the track playing in the hub, -1 none
};
const MusicCase kMusic[] = {
    {"title track, not handed over", false, true, 1, 0},
    {"music switched off", false, false, -1, -1},
    {"title track handed over", true, true, 1, 1},
    {"handed over but silent", true, true, -1, 0},
};

TEST(HubMusic, TheTownTrackStartsUnlessAHandedOverTrackPlays) {
    for (const MusicCase& c : kMusic) {
        SCOPED_TRACE(c.what);
        HubWorld w;
        SoundBgm bgm;
        bgm.InitSoundBgm();
        g_pSoundBgm = &bgm;
        w.data()->m_UserLocal.user_bgm = c.musicOn;
        if (c.playing >= 0)
            bgm.DefRun(c.playing, true);
        ZRSLayer::gBeforeBgmOn = c.handedOver;

        w.openQuietHub();
        EXPECT_EQ(bgm.IsBgmOn(), c.after >= 0);
        if (c.after >= 0) {
            EXPECT_EQ(bgm.GetCurrentTrack(), c.after);
            auto* rec =
                dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
            auto plays = rec->recordsOf(gx::AudioRecord::Kind::PlayMusic);
            ASSERT_FALSE(plays.empty());
            EXPECT_TRUE(plays.back().loop);
        }
        EXPECT_FALSE(ZRSLayer::gBeforeBgmOn);
        g_pSoundBgm = nullptr;
    }
}

} // namespace
