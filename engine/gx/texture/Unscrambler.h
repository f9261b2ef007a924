#pragma once
// ".dat" pictures are PNG files whose every byte was XORed with the next byte
// of the key ANDed with the mask, the key repeating over the file. XOR undoes
// itself, so the same pass scrambles and unscrambles. Any thread.

#include "gx/texture/PictureSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace gx {

class Unscrambler {
public:
    // In place over data[0..size).
    static void apply(uint8_t* data, size_t size, const ScrambleKey& key);
    // Whether the name ends in ".dat" (any case).
    static bool isScrambledName(const std::string& name);
};

} // namespace gx
