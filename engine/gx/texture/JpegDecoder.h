#pragma once
// JPEG bytes to 8-bit RGBA through libjpeg. Any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class JpegDecoder {
public:
    // False with `error` set when the bytes are not a JPEG it can read.
    static bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string& error);
};

} // namespace gx
