#pragma once
// What actually makes (or records, or swallows) the sound behind the audio
// engine. The engine has already looked the file up: `path` is the file
// found for `name`, or "" when there is none, which a back-end plays as
// silence. Effect ids come from the engine and are never 0.
// Main thread only.

#include <string>

namespace gx {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& name, const std::string& path) = 0;
    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    // Started and neither stopped, paused nor at its end.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    virtual void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // The effect is sounding (or paused) and has not reached its end. A
    // back-end that cannot tell answers false, as for an effect of no length.
    virtual bool isEffectPlaying(unsigned id) const {
        (void)id;
        return false;
    }
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Stops the effects playing that file and forgets its data.
    virtual void unloadEffect(const std::string& name) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Everything stopped and unloaded; the back-end is destroyed next.
    virtual void end() = 0;
};

} // namespace gx
