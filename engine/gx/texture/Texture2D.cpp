#include "gx/texture/Texture2D.h"

#include "gx/texture/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gx {

Texture2D* Texture2D::createWithImage(const Image& image, PixelFormat format, const std::string& name) {
    if (image.empty())
        return nullptr;
    auto* t = new Texture2D();
    t->m_width = image.getWidth();
    t->m_height = image.getHeight();
    t->m_format = format;
    t->m_name = name;
    const std::vector<uint8_t>& src = image.getData();
    const size_t pixels = static_cast<size_t>(t->m_width) * static_cast<size_t>(t->m_height);
    switch (format) {
    case PixelFormat::RGBA8888:
        t->m_data = src;
        break;
    case PixelFormat::RGBA4444:
        t->m_data.resize(pixels * 2);
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* p = &src[i * 4];
            uint16_t v = static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) |
                                               (p[3] >> 4));
            t->m_data[i * 2] = static_cast<uint8_t>(v & 0xff);
            t->m_data[i * 2 + 1] = static_cast<uint8_t>(v >> 8);
        }
        break;
    case PixelFormat::A8:
        t->m_data.resize(pixels);
        for (size_t i = 0; i < pixels; ++i)
            t->m_data[i] = src[i * 4 + 3];
        break;
    }
    t->autorelease();
    return t;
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

Texture2D* Texture2D::createPlaceholder(const std::string& name, const Size& size) {
    int w = std::max(1, static_cast<int>(std::lround(size.width)));
    int h = std::max(1, static_cast<int>(std::lround(size.height)));
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4];
            uint8_t v = ((x / 8 + y / 8) % 2) ? 0x90 : 0x60;
            p[0] = p[1] = p[2] = v;
            p[3] = 0xff;
        }
    Texture2D* t = createWithData(rgba.data(), PixelFormat::RGBA8888, w, h, name);
    t->m_placeholder = true;
    return t;
}

uint32_t Texture2D::pixelAt(int x, int y) const {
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
    m_params.minFilter = TexFilter::Linear;
    m_params.magFilter = TexFilter::Linear;
}

void Texture2D::setAliasTexParameters() {
    m_params.minFilter = TexFilter::Nearest;
    m_params.magFilter = TexFilter::Nearest;
}

} // namespace gx
