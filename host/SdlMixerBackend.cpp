/*
 * Plays music and effects through SDL_mixer, loading each file on first use and caching it by
 * path. Music requests go through musicFor, effect requests through chunkFor, and a null result
 * from either means silence. Effects take whichever mixer channel is free, and two maps, id to
 * channel and channel to id, tie the engine's ids to those channels. The mixer is open before an
 * object is handed out, and the destructor empties the caches through end() before closing it.
 */
#include "SdlMixerBackend.h"

#include "gx/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Out-of-range volumes are clamped before scaling to the mixer's 0 to 128: 0.3 gives 38.4, rounded
// to 38, and 1.7 gives 128.
int mixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // Undoes the steps above, since no object exists yet whose destructor would do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    b->m_open = true;
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Chunks and music must be freed while the mixer is still open, so this comes before
    // Mix_CloseAudio.
    end();
    if (m_open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixerBackend::reportOnce(const std::string& path, const char* what) {
    // insert().second is true only when the path was not in the set yet, which limits the log to
    // one line per path.
    if (m_reported.insert(path).second)
        gx::log("SdlMixerBackend: cannot read %s %s (%s), playing silence", what, path.c_str(),
                Mix_GetError());
}

Mix_Music* SdlMixerBackend::musicFor(const std::string& path) {
    if (path.empty())
        return nullptr;
    auto it = m_musics.find(path);
    if (it != m_musics.end())
        return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m)
        reportOnce(path, "music");
    m_musics[path] = m; // null entries remember the failure
    return m;
}

void SdlMixerBackend::preloadMusic(const std::string&, const std::string& path) {
    musicFor(path);
}

void SdlMixerBackend::playMusic(const std::string&, const std::string& path, bool loop) {
    Mix_HaltMusic();
    m_music = musicFor(path);
    m_musicPaused = false;
    m_silentMusic = m_music == nullptr;
    if (m_music && Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        reportOnce(path, "music");
        // The file loaded but would not start. Its cache entry stays, while the null here makes
        // pause, resume and rewind leave the mixer alone.
        m_music = nullptr;
        m_silentMusic = true;
    }
}

void SdlMixerBackend::stopMusic() {
    Mix_HaltMusic();
    m_music = nullptr;
    m_silentMusic = false;
    m_musicPaused = false;
}

void SdlMixerBackend::pauseMusic() {
    if (m_music)
        Mix_PauseMusic();
    // Silent music has no mixer state, so the flag carries its pause. With no music at all it
    // stays false.
    m_musicPaused = m_music || m_silentMusic;
}

void SdlMixerBackend::resumeMusic() {
    if (m_music)
        Mix_ResumeMusic();
    m_musicPaused = false;
}

void SdlMixerBackend::rewindMusic() {
    if (m_music)
        Mix_RewindMusic();
}

bool SdlMixerBackend::isMusicPlaying() const {
    if (m_musicPaused)
        return false;
    if (m_silentMusic)
        return true;
    // SDL_mixer counts paused music as playing, hence the second check. A track that has played
    // out gives false although m_music is still set.
    return m_music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& name, const std::string& path) {
    if (path.empty())
        return nullptr;
    // Recorded before loading, so unloadEffect can find the path by name even when the file turns
    // out to be unreadable.
    m_effectPaths[name] = path;
    auto it = m_chunks.find(path);
    if (it != m_chunks.end())
        return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c)
        reportOnce(path, "effect");
    // A null is cached too, so a bad file is not read again until unloadEffect drops the entry.
    m_chunks[path] = c;
    return c;
}

void SdlMixerBackend::preloadEffect(const std::string& name, const std::string& path) {
    chunkFor(name, path);
}

void SdlMixerBackend::playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(name, path);
    if (!chunk)
        return; // silence
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make more.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        // New channels start at full volume, so the current effects volume is applied again.
        Mix_Volume(-1, m_effectsVolume);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0)
        return;
    auto owner = m_owners.find(channel);
    // If id 7 finished on channel 3 and id 9 now gets that channel, 7 is forgotten here; otherwise
    // stopEffect(7) would halt 9.
    if (owner != m_owners.end())
        m_channels.erase(owner->second);
    m_owners[channel] = id;
    m_channels[id] = channel;
}

int SdlMixerBackend::channelOf(unsigned id) const {
    auto it = m_channels.find(id);
    if (it == m_channels.end())
        return -1;
    // The map keeps ids whose sound has ended, so the mixer is asked as well. Paused channels
    // still count as playing, which lets resumeEffect find them.
    return Mix_Playing(it->second) ? it->second : -1;
}

void SdlMixerBackend::pauseEffect(unsigned id) {
    int c = channelOf(id);
    if (c >= 0)
        Mix_Pause(c);
}

void SdlMixerBackend::resumeEffect(unsigned id) {
    int c = channelOf(id);
    if (c >= 0)
        Mix_Resume(c);
}

void SdlMixerBackend::stopEffect(unsigned id) {
    int c = channelOf(id);
    if (c >= 0)
        Mix_HaltChannel(c);
    auto it = m_channels.find(id);
    // Runs even when the sound has already ended, clearing its leftover entries from both maps.
    if (it != m_channels.end()) {
        m_owners.erase(it->second);
        m_channels.erase(it);
    }
}

void SdlMixerBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlMixerBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    m_channels.clear();
    m_owners.clear();
}

void SdlMixerBackend::unloadEffect(const std::string& name) {
    auto path = m_effectPaths.find(name);
    if (path == m_effectPaths.end())
        return;
    auto it = m_chunks.find(path->second);
    if (it != m_chunks.end()) {
        if (it->second) {
            // A chunk must not be freed while a channel plays it.
            const int channels = Mix_AllocateChannels(-1);
            for (int c = 0; c < channels; ++c)
                if (Mix_GetChunk(c) == it->second)
                    Mix_HaltChannel(c);
            Mix_FreeChunk(it->second);
        }
        m_chunks.erase(it);
    }
    // Lets a later failure of the same file be logged again.
    m_reported.erase(path->second);
    // Comes last because the lines above still read the path through this iterator.
    m_effectPaths.erase(path);
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    // Kept for the channels playEffect may add later.
    m_effectsVolume = mixerVolume(volume);
    Mix_Volume(-1, m_effectsVolume);
}

void SdlMixerBackend::end() {
    // m_open stays true afterwards because the device is still open; a second call finds empty
    // maps and frees nothing twice.
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : m_chunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    for (auto& [path, music] : m_musics)
        if (music)
            Mix_FreeMusic(music);
    m_chunks.clear();
    m_musics.clear();
    m_effectPaths.clear();
    m_channels.clear();
    m_owners.clear();
    m_music = nullptr;
    m_silentMusic = false;
    m_musicPaused = false;
}
