/*
 * Appends a record for each call made through the back-end interface that changes something, and
 * beside that log keeps the current state of the music and of each effect id. The commands call
 * add() first and then update the state, so a command that changes nothing, such as pausing an
 * unknown id, is still logged. The queries and the two finish methods add no record. clear()
 * empties the log alone and leaves the states as they are.
 */
#include "gx/audio/RecordingAudioBackend.h"

#include "gx/scene/Director.h"

namespace gx {

// The reference points into m_records and holds only until the next add() or clear(), so callers
// fill in their fields at once.
AudioRecord& RecordingAudioBackend::add(AudioRecord::Kind kind) {
    AudioRecord r;
    r.kind = kind;
    // With no director the time stays 0.
    if (Director* director = Director::existingInstance())
        r.time = director->getTotalTime();
    m_records.push_back(r);
    return m_records.back();
}

std::vector<AudioRecord> RecordingAudioBackend::recordsOf(AudioRecord::Kind kind) const {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : m_records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

void RecordingAudioBackend::preloadMusic(const std::string& name, const std::string& path) {
    AudioRecord& r = add(AudioRecord::Kind::PreloadMusic);
    r.name = name;
    r.found = !path.empty();
}

void RecordingAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    AudioRecord& r = add(AudioRecord::Kind::PlayMusic);
    r.name = name;
    r.loop = loop;
    r.found = !path.empty();
    m_music = name;
    m_musicPlaying = r.found || loop;
    // A new track starts unpaused even when the one before it was paused.
    m_musicPaused = false;
}

void RecordingAudioBackend::stopMusic() {
    add(AudioRecord::Kind::StopMusic);
    m_musicPlaying = m_musicPaused = false;
}

void RecordingAudioBackend::pauseMusic() {
    add(AudioRecord::Kind::PauseMusic);
    // Copying m_musicPlaying means that pausing while nothing plays leaves the flag false.
    // m_musicPlaying itself stays true during a pause, so resumeMusic() only has to clear the
    // paused flag.
    m_musicPaused = m_musicPlaying;
}

void RecordingAudioBackend::resumeMusic() {
    add(AudioRecord::Kind::ResumeMusic);
    m_musicPaused = false;
}

void RecordingAudioBackend::rewindMusic() {
    add(AudioRecord::Kind::RewindMusic);
    // Back to the start of the last track, playing again if it had ended.
    if (!m_music.empty() && !m_musicPlaying) {
        // Searches from the newest record back, because the latest play holds the found and loop
        // values that decide whether the track can sound. The test is the same as in playMusic().
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
            if (it->kind == AudioRecord::Kind::PlayMusic) {
                m_musicPlaying = it->found || it->loop;
                break;
            }
        }
    }
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    add(AudioRecord::Kind::MusicVolume).volume = volume;
}

void RecordingAudioBackend::finishMusic() {
    m_musicPlaying = m_musicPaused = false;
}

void RecordingAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    AudioRecord& r = add(AudioRecord::Kind::PreloadEffect);
    r.name = name;
    r.found = !path.empty();
    m_preloaded[name] = r.found;
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& name, const std::string& path,
                                       bool loop) {
    AudioRecord& r = add(AudioRecord::Kind::PlayEffect);
    r.id = id;
    r.name = name;
    r.loop = loop;
    r.found = !path.empty();
    Effect e;
    e.name = name;
    e.loop = loop;
    // A missing file played once is Finished straight away, so isEffectPlaying() is false right
    // after the play; the same file looped is Playing.
    e.state = r.found || loop ? EffectState::Playing : EffectState::Finished;
    // Entries stay in the map after the effect is over, so effectState() and effectName() can
    // still answer for old ids.
    m_effects[id] = e;
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
    add(AudioRecord::Kind::PauseEffect).id = id;
    auto it = m_effects.find(id);
    // Only a Playing effect may become Paused. Otherwise a pause followed by a resume would bring
    // a stopped or finished effect back to life.
    if (it != m_effects.end() && it->second.state == EffectState::Playing)
        it->second.state = EffectState::Paused;
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
    add(AudioRecord::Kind::ResumeEffect).id = id;
    auto it = m_effects.find(id);
    if (it != m_effects.end() && it->second.state == EffectState::Paused)
        it->second.state = EffectState::Playing;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    add(AudioRecord::Kind::StopEffect).id = id;
    auto it = m_effects.find(id);
    // A Finished effect keeps that state, so a reader can tell a sound that ran out from one that
    // was cut off.
    if (it != m_effects.end() &&
        (it->second.state == EffectState::Playing || it->second.state == EffectState::Paused))
        it->second.state = EffectState::Stopped;
}

void RecordingAudioBackend::pauseAllEffects() {
    add(AudioRecord::Kind::PauseAllEffects);
    for (auto& [id, e] : m_effects)
        if (e.state == EffectState::Playing)
            e.state = EffectState::Paused;
}

// Also wakes effects paused one at a time through pauseEffect(), since both ways of pausing leave
// the same state.
void RecordingAudioBackend::resumeAllEffects() {
    add(AudioRecord::Kind::ResumeAllEffects);
    for (auto& [id, e] : m_effects)
        if (e.state == EffectState::Paused)
            e.state = EffectState::Playing;
}

void RecordingAudioBackend::stopAllEffects() {
    add(AudioRecord::Kind::StopAllEffects);
    for (auto& [id, e] : m_effects)
        if (e.state == EffectState::Playing || e.state == EffectState::Paused)
            e.state = EffectState::Stopped;
}

void RecordingAudioBackend::unloadEffect(const std::string& name) {
    add(AudioRecord::Kind::UnloadEffect).name = name;
    m_preloaded.erase(name);
    // Several ids may have played the same file, so the whole map is searched by name and each one
    // still playing or paused is stopped.
    for (auto& [id, e] : m_effects)
        if (e.name == name && (e.state == EffectState::Playing || e.state == EffectState::Paused))
            e.state = EffectState::Stopped;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    add(AudioRecord::Kind::EffectsVolume).volume = volume;
}

void RecordingAudioBackend::finishEffect(unsigned id) {
    auto it = m_effects.find(id);
    // A paused effect cannot reach its end and a looping one has none, so both are left alone.
    if (it != m_effects.end() && it->second.state == EffectState::Playing && !it->second.loop)
        it->second.state = EffectState::Finished;
}

// The log and the effect entries are kept, so they can be read for as long as the object lives.
void RecordingAudioBackend::end() {
    add(AudioRecord::Kind::End);
    m_musicPlaying = m_musicPaused = false;
    for (auto& [id, e] : m_effects)
        if (e.state == EffectState::Playing || e.state == EffectState::Paused)
            e.state = EffectState::Stopped;
    m_preloaded.clear();
}

bool RecordingAudioBackend::isEffectPlaying(unsigned id) const {
    EffectState state = effectState(id);
    return state == EffectState::Playing || state == EffectState::Paused;
}

// An id that was never played gives Unknown, which isEffectPlaying() counts as not playing.
EffectState RecordingAudioBackend::effectState(unsigned id) const {
    auto it = m_effects.find(id);
    return it == m_effects.end() ? EffectState::Unknown : it->second.state;
}

std::string RecordingAudioBackend::effectName(unsigned id) const {
    auto it = m_effects.find(id);
    return it == m_effects.end() ? std::string() : it->second.name;
}

bool RecordingAudioBackend::isPreloaded(const std::string& name) const {
    return m_preloaded.count(name) > 0;
}

} // namespace gx
