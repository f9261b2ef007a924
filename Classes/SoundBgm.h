#pragma once
// The music player: three tracks, played through the engine's audio engine
// while the player's music switch is on. One instance, g_pSoundBgm, made at
// start-up. Player() is the one to call: g_pSoundBgm, or while there is none
// (before start-up, after the end, in tests that make none) a silent player
// that does nothing, so callers need no null check. Main thread only.

#include <string>

class SoundBgm {
public:
    SoundBgm() = default;
    ~SoundBgm();

    // g_pSoundBgm, else the silent player.
    static SoundBgm& Player();
    bool IsSilent() const { return m_bSilent; }

    // Music volume 0.8, the three track paths, no current track.
    void InitSoundBgm();
    void Preload(int track);
    // Plays a track; with music switched off only remembers it (looping ones).
    void DefRun(int track, bool loop);
    void StopBgm();
    // Stops the music but keeps the current track for OnBgm.
    void OffBgm();
    void OnBgm();
    // Restarts the music when nothing plays (called from update loops).
    void LoopBgm();
    bool IsBgmOn();
    void PauseBgm();
    void ResumeBgm();
    void ReleaseSoundBgm();

    int GetCurrentTrack() const { return m_nCurrent; }
    static constexpr int kTrackCount = 3;

private:
    struct SilentTag {};
    explicit SoundBgm(SilentTag) : m_bSilent(true) {}

    bool m_bSilent = false;
    int m_nCurrent = -1;
    bool m_bLoop = true;
    std::string m_strTrack[kTrackCount];
};
