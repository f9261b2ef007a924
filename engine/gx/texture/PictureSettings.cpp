/*
 * Holds the one shared set of picture-loading settings. The first getInstance call creates it with
 * the defaults and registers a hook with the director, so whatever is set afterwards lasts until
 * the next reset.
 */
#include "gx/texture/PictureSettings.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"

namespace gx {

PictureSettings* PictureSettings::getInstance() {
    static PictureSettings* s_instance = [] {
        auto* settings = new PictureSettings();
        Director::getInstance()->addResetHook([settings] { settings->reset(); });
        return settings;
    }();
    return s_instance;
}

PictureSettings::PictureSettings() {
    reset();
}

ScrambleKey PictureSettings::defaultScrambleKey() {
    // Our own default; the module replaces it with the key its art was made with.
    return ScrambleKey{"Kv7pQ2mXe9LzR4tW8nB", 0x5b};
}

bool PictureSettings::setScrambleKey(const std::string& key) {
    if (key.empty()) {
        log("PictureSettings: empty scramble key refused");
        return false;
    }
    // Another length only draws a log line; the key is still taken.
    if (key.size() != kKeyLength)
        log("PictureSettings: scramble key of %zu characters (pictures use %zu)", key.size(), kKeyLength);
    // The mask keeps its value; it is set separately.
    m_scramble.key = key;
    return true;
}

void PictureSettings::reset() {
    m_scramble = defaultScrambleKey();
    m_placeholders = false;
    m_placeholderSize = Size(64, 64);
}

} // namespace gx
