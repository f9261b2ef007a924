#pragma once
// Music and sound effects. One track of music at a time; any number of
// effects, each play returning its own id (never 0) for pausing, resuming or
// stopping it. Files are looked up through FileUtils; a missing file plays as
// silence and is logged once.
//
// The sound itself comes from a back-end made on first use by the back-end
// factory: a RecordingAudioBackend unless the host sets another. end() (and
// the director's reset) stops everything and drops the back-end; the next use
// makes a fresh one. Volumes are 0 to 1. Main thread only.

#include "gx/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace gx {

class AudioEngine {
public:
    using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;

    static AudioEngine* getInstance();

    // Empty: back to the recording back-end. Takes effect at the next end().
    void setBackendFactory(BackendFactory factory);
    AudioBackend* getBackend();

    void preloadMusic(const std::string& file);
    void playMusic(const std::string& file, bool loop = false);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    bool isMusicPlaying();
    float getMusicVolume() const { return m_musicVolume; }
    void setMusicVolume(float volume);

    unsigned playEffect(const std::string& file, bool loop = false);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    // Still sounding (or paused) and not at its end; false for an unknown id.
    bool isEffectPlaying(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    // Stops and unloads everything, drops the back-end, volumes back to 1.
    void end();

private:
    AudioEngine() = default;
    AudioBackend* backend();
    // The file found for the name, or "" (logged the first time).
    std::string resolve(const std::string& file);

    BackendFactory m_factory;
    std::unique_ptr<AudioBackend> m_backend;
    unsigned m_nextEffectId = 1;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::set<std::string> m_reportedMissing;
};

} // namespace gx
