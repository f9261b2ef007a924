#pragma once
// The effect and voice player: 67 numbered effects and the guide's voice
// lines, played while the player's switches allow. One instance,
// g_pSoundEffect, made at start-up. Player() is the one to call:
// g_pSoundEffect, or while there is none (before start-up, after the end, in
// tests that make none) a silent player that does nothing, so callers need
// no null check. Main thread only.

#include "gx/core/Ref.h"

#include <string>

enum EBATTLE_SOUND_TYPE {
    EBATTLE_SOUND_TYPE_0 = 0,
    EBATTLE_SOUND_TYPE_1 = 1,
    EBATTLE_SOUND_TYPE_2 = 2,
    EBATTLE_SOUND_TYPE_3 = 3,
};

class SoundEffect : public gx::Ref {
public:
    static constexpr int kEffectCount = 67;

    SoundEffect() = default;

    // g_pSoundEffect, else the silent player (never released: it lives as
    // long as the process).
    static SoundEffect& Player();
    bool IsSilent() const { return m_bSilent; }

    // Effect number to its file: "sound/" + name + ".wav"; "" outside 0..66.
    static std::string EffectPath(int effect);
    // Voice line n in a voice language; "" for another language.
    static std::string VoicePath(int n, int voiceLocal);

    void PlaySE(int effect, bool loop);
    void PreloadEffect(int effect);
    void UnloadEffect(int effect);
    static void InitCommonSE();
    void ReleaseSETown();
    void ReleaseSEBattle(EBATTLE_SOUND_TYPE group);
    void PlayVoice(int n);
    // The last voice of g_pSoundEffect is still sounding, as far as the
    // audio back-end can tell (one that cannot answers false).
    static bool IsPlayVoice();

    // Button callbacks (touch-down): effect 0 and effect 1.
    void ButtonSound1(gx::Ref* sender, unsigned controlEvent);
    void ButtonSound2(gx::Ref* sender, unsigned controlEvent);

    unsigned GetLastSoundId(int effect) const {
        return effect >= 0 && effect < kEffectCount ? m_nSoundId[effect] : 0;
    }
    const std::string& GetLastVoice() const { return m_strLastVoice; }

private:
    struct SilentTag {};
    explicit SoundEffect(SilentTag) : m_bSilent(true) {}

    bool m_bSilent = false;
    unsigned m_nSoundId[kEffectCount] = {};
    std::string m_strLastVoice;
    unsigned m_nVoiceId = 0;
};
