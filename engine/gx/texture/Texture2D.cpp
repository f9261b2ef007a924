/*
 * Creates textures from images, raw bytes or placeholder art, and keeps their pixels in memory,
 * tightly packed in the texture's own format. convertRGBA packs 8-bit RGBA into that format, both
 * at creation from an image and in updateFromRGBA; pixelAt widens a single pixel back. Reading
 * depends on m_data agreeing with m_width, m_height and m_format, so these must change together.
 */
#include "gx/texture/Texture2D.h"

#include "gx/texture/Image.h"
#include "gx/texture/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gx {

namespace {

// One hook shared by all textures. Being a local static, it is constructed on first use, whatever
// the order in which other statics are initialised.
Texture2D::GLNameHook& glNameHook() {
    static Texture2D::GLNameHook hook;
    return hook;
}

// 8-bit RGBA pixels in `format`.
std::vector<uint8_t> convertRGBA(const uint8_t* src, size_t pixels, PixelFormat format) {
    std::vector<uint8_t> out;
    switch (format) {
    case PixelFormat::RGBA8888:
        out.assign(src, src + pixels * 4);
        break;
    case PixelFormat::RGBA4444:
        out.resize(pixels * 2);
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* p = &src[i * 4];
            // Red takes the top four bits and alpha the lowest: ff 80 40 ff becomes 0xf84f, stored
            // low byte first as 4f f8. pixelAt reads the bytes in the same order.
            uint16_t v = static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) |
                                               (p[3] >> 4));
            out[i * 2] = static_cast<uint8_t>(v & 0xff);
            out[i * 2 + 1] = static_cast<uint8_t>(v >> 8);
        }
        break;
    case PixelFormat::A8:
        out.resize(pixels);
        for (size_t i = 0; i < pixels; ++i)
            out[i] = src[i * 4 + 3];
        break;
    }
    return out;
}

} // namespace

Texture2D::~Texture2D() {
    // The hook runs while the members are still intact, so it can read the name. It must not keep
    // the pointer, since the texture is gone afterwards.
    if (m_glName != 0 && glNameHook())
        glNameHook()(this);
}

void Texture2D::setGLNameHook(GLNameHook hook) {
    glNameHook() = std::move(hook);
}

Texture2D* Texture2D::createWithImage(const Image& image, PixelFormat format, const std::string& name) {
    if (image.empty())
        return nullptr;
    auto* t = new Texture2D();
    t->m_width = image.getWidth();
    t->m_height = image.getHeight();
    t->m_format = format;
    t->m_name = name;
    const size_t pixels = static_cast<size_t>(t->m_width) * static_cast<size_t>(t->m_height);
    t->m_data = convertRGBA(image.getData().data(), pixels, format);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithImage(Image&& image, PixelFormat format, const std::string& name) {
    // Another format needs a converted buffer anyway, so the copying overload handles it, as well
    // as the empty image.
    if (format != PixelFormat::RGBA8888 || image.empty())
        return createWithImage(static_cast<const Image&>(image), format, name);
    auto* t = new Texture2D();
    // The size is read before takeData, which leaves the image empty.
    t->m_width = image.getWidth();
    t->m_height = image.getHeight();
    t->m_format = format;
    t->m_name = name;
    t->m_data = image.takeData();
    t->autorelease();
    return t;
}

void Texture2D::updateFromRGBA(const uint8_t* rgba) {
    if (!rgba)
        return;
    // The size and the GL name stay as they are; only the copy in memory is replaced.
    m_data = convertRGBA(rgba, static_cast<size_t>(m_width) * static_cast<size_t>(m_height), m_format);
}

Texture2D* Texture2D::createWithData(const void* pixels, PixelFormat format, int width, int height,
                                     const std::string& name) {
    if (!pixels || width <= 0 || height <= 0)
        return nullptr;
    auto* t = new Texture2D();
    t->m_width = width;
    t->m_height = height;
    t->m_format = format;
    t->m_name = name;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    t->m_data.assign(bytes, bytes + static_cast<size_t>(width) * static_cast<size_t>(height) *
                                        bytesPerPixel(format));
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createPlaceholder(const std::string& name, const Size& size, bool written) {
    // Rounds to whole pixels and keeps at least one: 12.5 gives 13, 0.3 gives 1. createWithData
    // would return null for a zero side, and its result is used below without a check.
    int w = std::max(1, static_cast<int>(std::lround(size.width)));
    int h = std::max(1, static_cast<int>(std::lround(size.height)));
    std::vector<uint8_t> rgba = PlaceholderArt::draw(name, w, h, written);
    Texture2D* t = createWithData(rgba.data(), PixelFormat::RGBA8888, w, h, name);
    t->m_placeholder = true;
    return t;
}

uint32_t Texture2D::pixelAt(int x, int y) const {
    // Outside the picture the result is 0, the same value as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(m_width) + x;
    switch (m_format) {
    case PixelFormat::RGBA8888: {
        const uint8_t* p = &m_data[i * 4];
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }
    case PixelFormat::RGBA4444: {
        uint16_t v = static_cast<uint16_t>(m_data[i * 2] | (m_data[i * 2 + 1] << 8));
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            // Multiplying by 17 repeats the four bits, so 0xf reaches the full 0xff and 0x8 gives
            // 0x88: 0xf84f widens to 0xff8844ff.
            uint32_t nibble = (v >> (12 - 4 * c)) & 0xf;
            out |= (nibble * 17) << (24 - 8 * c);
        }
        return out;
    }
    case PixelFormat::A8:
        return 0xffffff00u | m_data[i];
    }
    return 0;
}

void Texture2D::setAntiAliasTexParameters() {
    // Only the filters change; the wrap modes keep their values.
    m_params.minFilter = TexFilter::Linear;
    m_params.magFilter = TexFilter::Linear;
}

void Texture2D::setAliasTexParameters() {
    m_params.minFilter = TexFilter::Nearest;
    m_params.magFilter = TexFilter::Nearest;
}

} // namespace gx
