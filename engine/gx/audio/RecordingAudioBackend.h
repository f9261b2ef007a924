#pragma once
// The headless back-end: plays nothing and writes down every call, with the
// director's virtual time, so that tests can read what was played, when,
// whether looped, and what became of each effect id. A sound whose file was
// found plays until it is stopped or a test calls finishMusic/finishEffect
// (a real back-end would reach its end); a missing file is silence of no
// length, over at once unless it loops. Main thread only.

#include "gx/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace gx {

struct AudioRecord {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        RewindMusic,
        MusicVolume,
        PreloadEffect,
        PlayEffect,
        PauseEffect,
        ResumeEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        UnloadEffect,
        EffectsVolume,
        End,
    };
    Kind kind;
    double time = 0;   // the director's total time when it was called
    std::string name;  // the file as the caller named it
    unsigned id = 0;   // effects
    bool loop = false; // plays
    bool found = true; // plays and preloads: whether the file exists
    float volume = 0;  // volume changes
};

enum class EffectState { Unknown, Playing, Paused, Stopped, Finished };

class RecordingAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string& name, const std::string& path) override;
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& name, const std::string& path) override;
    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    bool isEffectPlaying(unsigned id) const override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override;
    void end() override;

    // Reading the record.
    const std::vector<AudioRecord>& records() const { return m_records; }
    std::vector<AudioRecord> recordsOf(AudioRecord::Kind kind) const;
    void clear() { m_records.clear(); }
    const std::string& currentMusic() const { return m_music; }
    bool isMusicPaused() const { return m_musicPlaying && m_musicPaused; }
    EffectState effectState(unsigned id) const;
    // The file the effect id played; "" for an unknown id.
    std::string effectName(unsigned id) const;
    bool isPreloaded(const std::string& name) const;

    // What a real back-end sees when a sound reaches its end.
    void finishMusic();
    void finishEffect(unsigned id);

private:
    struct Effect {
        std::string name;
        bool loop = false;
        EffectState state = EffectState::Playing;
    };
    AudioRecord& add(AudioRecord::Kind kind);

    std::vector<AudioRecord> m_records;
    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    std::map<unsigned, Effect> m_effects;
    std::map<std::string, bool> m_preloaded;
};

} // namespace gx
