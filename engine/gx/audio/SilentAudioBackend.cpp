#include "gx/audio/SilentAudioBackend.h"

namespace gx {

void SilentAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    (void)name;
    // A missing track is silence of no length: over at once unless looped.
    m_playing = !path.empty() || loop;
    m_paused = false;
}

} // namespace gx
