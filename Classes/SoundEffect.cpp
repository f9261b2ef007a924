/*
 * Turns effect and voice line numbers into file paths and plays them through the audio engine. An
 * effect number is an index into one name table, which playing, preloading and unloading share
 * through EffectPath. The object keeps the last sound id of each effect and the path and id of a
 * single voice line, which the next line replaces.
 */
#include "SoundEffect.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"

#include "gx/audio/AudioEngine.h"

#include <cstdio>

namespace {

// The position here is the effect number, and it does not follow the digits in the name: effect 2
// is q4tavi_se04 and effect 6 is q4tavi_se05. Moving or inserting an entry changes what callers
// play and what the release ranges unload, so those ranges and kEffectCount have to change with
// it.
const char* const kEffectNames[SoundEffect::kEffectCount] = {
    "q4tavi_se01", "q4tavi_se02", "q4tavi_se04", "q4tavi_se10", "q4tavi_se13", "q4tavi_se71", "q4tavi_se05",
    "q4tavi_se06", "q4tavi_se09", "q4tavi_se11", "q4tavi_se12", "q4tavi_se15", "q4tavi_se16", "q4tavi_se61",
    "q4tavi_se62", "q4tavi_se63", "q4tavi_se65", "q4tavi_se66", "q4tavi_se67", "q4tavi_se70", "q4tavi_se74",
    "q4tavi_se14", "q4tavi_se18", "q4tavi_se19", "q4tavi_se31", "q4tavi_se33", "q4tavi_se34", "q4tavi_se35",
    "q4tavi_se36", "q4tavi_se37", "q4tavi_se39", "q4tavi_se08", "q4tavi_se20", "q4tavi_se21", "q4tavi_se22",
    "q4tavi_se23", "q4tavi_se24", "q4tavi_se25", "q4tavi_se26", "q4tavi_se27", "q4tavi_se28", "q4tavi_se29",
    "q4tavi_se30", "q4tavi_se32", "q4tavi_se40", "q4tavi_se43", "q4tavi_se47", "q4tavi_se48", "q4tavi_se53",
    "q4tavi_se54", "q4tavi_se57", "q4tavi_se58", "q4tavi_se59", "q4tavi_se60", "q4tavi_se72", "q4tavi_se73",
    "q4tavi_se55", "q4tavi_se56", "q4tavi_se64", "q4tavi_se68", "q4tavi_se69", "q4tavi_se75", "q4tavi_se76",
    "q4tavi_se78", "q4tavi_se79", "q4tavi_se80", "q4tavi_se81",
};

// First and last effect of each battle group.
struct Range {
    int first, last;
};
// Indexed by EBATTLE_SOUND_TYPE, both ends included: type 1 is effects 32 to 37, six in all.
// Effects 31, 54 and 55 lie between the groups, so ReleaseSEBattle does not unload them.
const Range kBattleGroups[] = {{22, 30}, {32, 37}, {38, 53}, {56, 58}};

} // namespace

SoundEffect& SoundEffect::Player() {
    // Made once, on first use, and kept: buttons may hold it as their target.
    static SoundEffect* silent = new SoundEffect(SilentTag{});
    return g_pSoundEffect ? *g_pSoundEffect : *silent;
}

std::string SoundEffect::EffectPath(int effect) {
    if (effect < 0 || effect >= kEffectCount)
        return "";
    return ZRUTIL::g_sReadDir + "sound/" + kEffectNames[effect] + ".wav";
}

std::string SoundEffect::VoicePath(int n, int voiceLocal) {
    char name[64];
    if (voiceLocal == 0 || voiceLocal == 2)
        std::snprintf(name, sizeof(name), "voice_jap/Kuru_speak_%03d.mp3", n);
    else if (voiceLocal == 1)
        std::snprintf(name, sizeof(name), "voice_kor/Kuru_speak_%03d.wav", n);
    else
        return "";
    return ZRUTIL::g_sReadDir + name;
}

void SoundEffect::PlaySE(int effect, bool loop) {
    if (m_bSilent)
        return;
    // The range test also protects m_nSoundId below. A refused call leaves the id of the earlier
    // play in place.
    if (!ZRGameData::GetInst()->m_UserLocal.user_effect || effect < 0 || effect >= kEffectCount)
        return;
    m_nSoundId[effect] = gx::AudioEngine::getInstance()->playEffect(EffectPath(effect), loop);
}

void SoundEffect::PreloadEffect(int effect) {
    if (m_bSilent)
        return;
    if (effect >= 0 && effect < kEffectCount)
        gx::AudioEngine::getInstance()->preloadEffect(EffectPath(effect));
}

void SoundEffect::UnloadEffect(int effect) {
    if (m_bSilent)
        return;
    if (effect >= 0 && effect < kEffectCount)
        gx::AudioEngine::getInstance()->unloadEffect(EffectPath(effect));
}

void SoundEffect::InitCommonSE() {
    gx::AudioEngine::getInstance()->preloadEffect(EffectPath(21));
}

void SoundEffect::ReleaseSETown() {
    for (int i = 0; i <= 5; ++i)
        UnloadEffect(i);
}

void SoundEffect::ReleaseSEBattle(EBATTLE_SOUND_TYPE group) {
    int g = static_cast<int>(group);
    if (g < 0 || g >= static_cast<int>(sizeof(kBattleGroups) / sizeof(kBattleGroups[0])))
        return;
    for (int i = kBattleGroups[g].first; i <= kBattleGroups[g].last; ++i)
        UnloadEffect(i);
}

void SoundEffect::PlayVoice(int n) {
    if (m_bSilent)
        return;
    // Returning before the unload means that the previous line stays loaded and IsPlayVoice still
    // reports on it.
    if (ZRGameData::GetInst()->m_UserLocal.user_voiceonoff == 0)
        return;
    gx::AudioEngine* audio = gx::AudioEngine::getInstance();
    // The previous line is dropped before the new path is known, so a language without voice files
    // also leaves no voice recorded.
    if (!m_strLastVoice.empty()) {
        audio->unloadEffect(m_strLastVoice);
        m_strLastVoice.clear();
        m_nVoiceId = 0;
    }
    std::string path = VoicePath(n, ZRGameData::GetInst()->GetVoiceLocal());
    if (path.empty())
        return;
    m_nVoiceId = audio->playEffect(path, false);
    m_strLastVoice = path;
}

bool SoundEffect::IsPlayVoice() {
    // Id 0 stands for no recorded voice, and the engine is not asked about it.
    return g_pSoundEffect && g_pSoundEffect->m_nVoiceId != 0 &&
           gx::AudioEngine::getInstance()->isEffectPlaying(g_pSoundEffect->m_nVoiceId);
}

void SoundEffect::ButtonSound1(gx::Ref*, unsigned) {
    // Going through PlaySE makes buttons obey the effect switch and stay quiet on the silent
    // player.
    PlaySE(0, false);
}

void SoundEffect::ButtonSound2(gx::Ref*, unsigned) {
    PlaySE(1, false);
}
