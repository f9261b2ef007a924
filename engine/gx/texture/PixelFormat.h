#pragma once
// How a texture keeps its pixels.

#include <cstddef>

namespace gx {

enum class PixelFormat {
    RGBA8888, // 4 bytes a pixel
    RGBA4444, // 2 bytes a pixel, 4 bits a channel (r in the high bits), little-endian
    A8,       // 1 byte a pixel, coverage only (label glyphs)
};

constexpr size_t bytesPerPixel(PixelFormat f) {
    return f == PixelFormat::RGBA8888 ? 4 : f == PixelFormat::RGBA4444 ? 2 : 1;
}

constexpr const char* pixelFormatName(PixelFormat f) {
    return f == PixelFormat::RGBA8888 ? "RGBA8888" : f == PixelFormat::RGBA4444 ? "RGBA4444" : "A8";
}

} // namespace gx
