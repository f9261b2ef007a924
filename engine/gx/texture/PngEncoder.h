#pragma once
// 8-bit RGBA pixels to a PNG file through libpng (screenshots and the
// gallery). The file is written to a temporary name beside it and renamed
// when complete. Any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class PngEncoder {
public:
    // `rgba` holds width x height x 4 bytes, rows from the top. False (with
    // the reason in `error`) when the pixels do not match the size or the
    // file cannot be written.
    static bool writeFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                          std::string& error);
};

} // namespace gx
