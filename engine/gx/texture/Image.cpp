/*
 * Turns a file, encoded bytes or raw pixels into one RGBA picture. A file's bytes pass through
 * initWithFileData, which unscrambles them if the name calls for it, to initWithEncodedData, where
 * the signature picks the decoder. Each of these steps clears the old picture first, so a failed
 * load never leaves the previous one showing.
 */
#include "gx/texture/Image.h"

#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"
#include "gx/texture/JpegDecoder.h"
#include "gx/texture/PngDecoder.h"
#include "gx/texture/Unscrambler.h"

#include <cstring>
#include <png.h>

namespace gx {

void Image::clear() {
    m_width = m_height = 0;
    m_rgba.clear();
}

bool Image::isPng(const uint8_t* data, size_t size) {
    // The size test must come first, since png_sig_cmp reads eight bytes; it returns 0 on a match.
    return size >= 8 && png_sig_cmp(const_cast<png_const_bytep>(data), 0, 8) == 0;
}

bool Image::isJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool Image::initWithFile(const std::string& name, const ScrambleKey& key) {
    clear();
    std::vector<uint8_t> data;
    if (!FileUtils::getInstance()->getFileData(name, data)) {
        log("Image: cannot read %s", name.c_str());
        return false;
    }
    return initWithFileData(data, name, key);
}

bool Image::initWithFileData(std::vector<uint8_t>& data, const std::string& name, const ScrambleKey& key) {
    clear();
    if (Unscrambler::isScrambledName(name)) {
        Unscrambler::apply(data.data(), data.size(), key);
        // Unscrambling itself cannot tell a wrong key, so the PNG signature serves as the check. A
        // JPEG under a scrambled name is therefore refused.
        if (!isPng(data.data(), data.size())) {
            log("Image: %s is not a PNG once unscrambled (wrong key or mask?)", name.c_str());
            return false;
        }
    }
    return initWithEncodedData(data.data(), data.size(), name);
}

bool Image::initWithEncodedData(const uint8_t* data, size_t size, const std::string& name) {
    clear();
    std::string error;
    bool ok = false;
    if (isPng(data, size))
        ok = PngDecoder::decode(data, size, m_width, m_height, m_rgba, error);
    else if (isJpeg(data, size))
        ok = JpegDecoder::decode(data, size, m_width, m_height, m_rgba, error);
    else
        error = size == 0 ? "empty file" : "neither PNG nor JPEG";
    if (!ok) {
        log("Image: cannot decode %s: %s", name.c_str(), error.c_str());
        // Drops anything a decoder may have left behind, so that empty() is true after a failure.
        clear();
    }
    return ok;
}

bool Image::initWithRGBA(const uint8_t* pixels, int width, int height) {
    clear();
    if (!pixels || width <= 0 || height <= 0)
        return false;
    m_width = width;
    m_height = height;
    m_rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const uint8_t* p = m_rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(m_width) + x) * 4;
    // Packed as 0xRRGGBBAA: opaque red is 0xff0000ff.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::vector<uint8_t> Image::takeData() {
    std::vector<uint8_t> pixels = std::move(m_rgba);
    // Resets the sizes too, which the move leaves untouched.
    clear();
    return pixels;
}

} // namespace gx
