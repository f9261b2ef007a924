#pragma once
// PNG bytes to 8-bit RGBA through libpng. A 16-bit picture without gAMA,
// sRGB or iCCP chunk is scaled to 8 bits as its samples stand (as other
// readers show it), not re-encoded as linear light. Any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class PngDecoder {
public:
    // False with `error` set when the bytes are not a whole, valid PNG.
    static bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string& error);
};

} // namespace gx
