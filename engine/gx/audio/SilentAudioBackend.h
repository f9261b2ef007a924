#pragma once
// The back-end for a host without sound output: it keeps the music's state
// (so that "is music playing" answers as it would) and plays nothing.
// Main thread only.

#include "gx/audio/AudioBackend.h"

namespace gx {

class SilentAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string&, const std::string&) override {}
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override { m_playing = m_paused = false; }
    void pauseMusic() override { m_paused = m_playing; }
    void resumeMusic() override { m_paused = false; }
    void rewindMusic() override {}
    bool isMusicPlaying() const override { return m_playing && !m_paused; }
    void setMusicVolume(float) override {}

    void preloadEffect(const std::string&, const std::string&) override {}
    void playEffect(unsigned, const std::string&, const std::string&, bool) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
    void end() override { stopMusic(); }

private:
    bool m_playing = false;
    bool m_paused = false;
};

} // namespace gx
