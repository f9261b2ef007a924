#pragma once
// Real sound through SDL_mixer: one music track (streamed) and effects on
// mixer channels (more channels are made when all are busy). A file the
// engine did not find (an empty path) plays as silence, and so does a file
// the mixer cannot read, logged once per file; music that plays as silence
// still answers "playing" until stopped, paused or ended, as the silent
// back-end does. Effect ids are the engine's; each remembers its channel,
// and a channel reused by a later effect no longer answers to the old id.
// Owns the mixer's audio device from open() to destruction. Main thread
// only.

#include "gx/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <set>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlMixerBackend : public gx::AudioBackend {
public:
    // Null (with the reason) when no audio device can be opened.
    static std::unique_ptr<SdlMixerBackend> open(std::string& error);
    ~SdlMixerBackend() override;

    void preloadMusic(const std::string& name, const std::string& path) override;
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& name, const std::string& path) override;
    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override;
    void end() override;

    // The mixer channel an effect id plays on, -1 when it plays on none.
    int channelOf(unsigned id) const;
    // The music is real sound (not silence standing in for it).
    bool hasMusicSound() const { return m_music != nullptr; }

private:
    SdlMixerBackend() = default;
    Mix_Chunk* chunkFor(const std::string& name, const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    void reportOnce(const std::string& path, const char* what);

    std::map<std::string, Mix_Music*> m_musics; // by path
    Mix_Music* m_music = nullptr;               // playing now (owned by m_musics)
    bool m_silentMusic = false;                 // music standing in as silence
    bool m_musicPaused = false;
    std::map<std::string, Mix_Chunk*> m_chunks;       // by path
    std::map<std::string, std::string> m_effectPaths; // name to path
    std::map<unsigned, int> m_channels;               // effect id to channel
    std::map<int, unsigned> m_owners;                 // channel to effect id
    std::set<std::string> m_reported;
    int m_effectsVolume = 128;
    bool m_open = false;
};
