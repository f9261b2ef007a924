#pragma once
// Settings of the picture loader: the key and mask that unscramble ".dat"
// pictures, and whether a missing picture becomes a placeholder instead of a
// failure. The module sets the key at start-up; the host and most tests turn
// placeholders on because no game art ships with the sources. Main thread
// only: asynchronous loads take a copy of the key when they are requested.

#include "gx/core/Size.h"

#include <cstdint>
#include <string>

namespace gx {

// The key and mask as one value, so a loader thread can carry its own copy.
struct ScrambleKey {
    std::string key;
    uint8_t mask = 0;
};

class PictureSettings {
public:
    static constexpr size_t kKeyLength = 19;

    static PictureSettings* getInstance();

    // The key repeats over the file; it must not be empty (an empty key is
    // refused with a log line and the old key stays).
    bool setScrambleKey(const std::string& key);
    void setScrambleMask(uint8_t mask) { m_scramble.mask = mask; }
    const ScrambleKey& getScrambleKey() const { return m_scramble; }

    void setPlaceholderMode(bool on) { m_placeholders = on; }
    bool isPlaceholderMode() const { return m_placeholders; }
    // Size of the stand-in picture (64x64 unless set).
    void setPlaceholderSize(const Size& size) { m_placeholderSize = size; }
    const Size& getPlaceholderSize() const { return m_placeholderSize; }

    // Back to the defaults (the director's reset does this).
    void reset();

    static ScrambleKey defaultScrambleKey();

private:
    PictureSettings();

    ScrambleKey m_scramble;
    bool m_placeholders = false;
    Size m_placeholderSize{64, 64};
};

} // namespace gx
