/*
 * Plays the music tracks through the audio engine and remembers the looping one, so that music can
 * be switched off and on again. InitSoundBgm has to run first, because Preload and DefRun play
 * nothing for a track whose path is empty. StopBgm forgets the current track, while OffBgm keeps
 * it for OnBgm, which goes back through DefRun.
 */
#include "SoundBgm.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"

#include "gx/audio/AudioEngine.h"
#include "gx/core/Log.h"

namespace {
const char* const kTrackNames[SoundBgm::kTrackCount] = {"q4taviBGM01_fix", "q4taviBGM02_fix",
                                                        "q4taviBGM03_fix"};
} // namespace

SoundBgm& SoundBgm::Player() {
    static SoundBgm silent{SilentTag{}};
    return g_pSoundBgm ? *g_pSoundBgm : silent;
}

SoundBgm::~SoundBgm() {
    ReleaseSoundBgm();
}

void SoundBgm::InitSoundBgm() {
    if (m_bSilent)
        return;
    gx::AudioEngine::getInstance()->setMusicVolume(0.8f);
    for (int i = 0; i < kTrackCount; ++i)
        m_strTrack[i] = ZRUTIL::g_sReadDir + "sound/" + kTrackNames[i] + ".mp3";
    m_nCurrent = -1;
}

void SoundBgm::ReleaseSoundBgm() {
    // Only the paths go; music that is playing is not stopped here. Until InitSoundBgm runs again,
    // DefRun ends at its log line.
    for (std::string& path : m_strTrack)
        path.clear();
}

void SoundBgm::Preload(int track) {
    if (m_bSilent)
        return;
    if (track >= 0 && track < kTrackCount && !m_strTrack[track].empty())
        gx::AudioEngine::getInstance()->preloadMusic(m_strTrack[track]);
}

void SoundBgm::DefRun(int track, bool loop) {
    if (m_bSilent)
        return;
    // Stored before the switch is tested, so a looping track requested while user_bgm is off can
    // start at a later OnBgm. A one-shot track stores -1, which makes OnBgm return without
    // playing.
    m_nCurrent = loop ? track : -1;
    m_bLoop = loop;
    if (!ZRGameData::GetInst()->m_UserLocal.user_bgm) {
        gx::log("SoundBgm..... g_pGameData->m_UserLocal.user_bgm == false");
        return;
    }
    if (track >= 0 && track < kTrackCount && !m_strTrack[track].empty()) {
        gx::AudioEngine::getInstance()->playMusic(m_strTrack[track], loop);
        return;
    }
    gx::log("SoundBgm..... VolLevel=0 or Out of Range... BgmIndex");
}

void SoundBgm::StopBgm() {
    if (m_bSilent)
        return;
    m_nCurrent = -1;
    gx::AudioEngine::getInstance()->stopMusic();
}

void SoundBgm::OffBgm() {
    if (m_bSilent)
        return;
    gx::AudioEngine::getInstance()->stopMusic();
}

void SoundBgm::OnBgm() {
    if (m_bSilent)
        return;
    if (m_nCurrent < 0)
        return;
    DefRun(m_nCurrent, m_bLoop);
}

void SoundBgm::LoopBgm() {
    if (m_bSilent)
        return;
    gx::AudioEngine* audio = gx::AudioEngine::getInstance();
    // Update loops call this repeatedly, so without this test the music would be rewound on every
    // call.
    if (audio->isMusicPlaying())
        return;
    audio->rewindMusic();
    audio->resumeMusic();
}

bool SoundBgm::IsBgmOn() {
    if (m_bSilent)
        return false;
    return gx::AudioEngine::getInstance()->isMusicPlaying();
}

void SoundBgm::PauseBgm() {
    if (m_bSilent)
        return;
    gx::AudioEngine::getInstance()->pauseMusic();
}

void SoundBgm::ResumeBgm() {
    if (m_bSilent)
        return;
    gx::AudioEngine::getInstance()->resumeMusic();
}
