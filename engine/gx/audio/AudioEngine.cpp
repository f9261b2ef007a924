/*
 * Passes music and effect calls on to a back-end that backend() makes when first needed, so even a
 * stop on an unused engine creates one. Plays and preloads go through resolve() first, which turns
 * the file name into a path. The engine keeps the clamped volumes itself, and the effect ids are
 * counted here too. end() drops the back-end but leaves the factory and the id counter in place.
 */
#include "gx/audio/AudioEngine.h"

#include "gx/audio/RecordingAudioBackend.h"
#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"

#include <algorithm>

namespace gx {

namespace {
float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

// The instance is made once and never deleted. The reset hook added with it calls end(), which
// clears the state but keeps the object, so pointers to the engine stay valid.
AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* s_instance = nullptr;
    if (!s_instance) {
        s_instance = new AudioEngine();
        Director::getInstance()->addResetHook([] { s_instance->end(); });
    }
    return s_instance;
}

void AudioEngine::setBackendFactory(BackendFactory factory) {
    m_factory = std::move(factory);
}

AudioBackend* AudioEngine::backend() {
    if (!m_backend) {
        if (m_factory)
            m_backend = m_factory();
        // Covers both an empty factory and one that returned null, so callers can use the result
        // of backend() unchecked.
        if (!m_backend)
            m_backend = std::make_unique<RecordingAudioBackend>();
    }
    return m_backend.get();
}

AudioBackend* AudioEngine::getBackend() {
    return backend();
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // insert().second is true only for a name not yet in the set, so a missing file played ten
    // times logs once, until end() clears the set.
    if (path.empty() && m_reportedMissing.insert(file).second)
        log("AudioEngine: no sound file \"%s\", playing silence", file.c_str());
    return path;
}

void AudioEngine::preloadMusic(const std::string& file) {
    backend()->preloadMusic(file, resolve(file));
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    backend()->playMusic(file, resolve(file), loop);
}

void AudioEngine::stopMusic() {
    backend()->stopMusic();
}

void AudioEngine::pauseMusic() {
    backend()->pauseMusic();
}

void AudioEngine::resumeMusic() {
    backend()->resumeMusic();
}

void AudioEngine::rewindMusic() {
    backend()->rewindMusic();
}

bool AudioEngine::isMusicPlaying() {
    return backend()->isMusicPlaying();
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    backend()->setMusicVolume(m_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    unsigned id = m_nextEffectId++;
    // After the largest unsigned value the counter wraps to 0 and is moved on to 1, which keeps 0
    // free to mean no effect.
    if (m_nextEffectId == 0)
        m_nextEffectId = 1;
    backend()->playEffect(id, file, resolve(file), loop);
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    backend()->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id) {
    backend()->resumeEffect(id);
}

void AudioEngine::stopEffect(unsigned id) {
    backend()->stopEffect(id);
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    return id != 0 && backend()->isEffectPlaying(id);
}

void AudioEngine::pauseAllEffects() {
    backend()->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend()->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    backend()->stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& file) {
    backend()->preloadEffect(file, resolve(file));
}

void AudioEngine::unloadEffect(const std::string& file) {
    backend()->unloadEffect(file);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    backend()->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::end() {
    // Tests the member and not backend(), which would create a back-end just to end it.
    if (m_backend) {
        m_backend->end();
        m_backend.reset();
    }
    // Ids keep counting, so that an id kept from before cannot stop a new sound.
    m_musicVolume = m_effectsVolume = 1.0f;
    m_reportedMissing.clear();
}

} // namespace gx
