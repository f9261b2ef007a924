/*
 * Paints a placeholder picture from a name and a size. The name is hashed to a fill colour, and
 * the frame and text colours follow from that fill, so a name gets the same colours each time.
 * draw lays down the framed background, looks for the largest text size at which the wrapped base
 * name fits inside the frame, then mixes the glyphs' coverage over the fill.
 */
#include "gx/texture/PlaceholderArt.h"

#include "gx/text/FontCache.h"
#include "gx/text/FontFace.h"
#include "gx/text/TextLayout.h"
#include "gx/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {

// 32-bit FNV-1a. The multiplication is meant to wrap, and the result is the same on every
// platform, which std::hash does not promise.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Expects hue from 0 to below 360, sat and val from 0 to 1. c is the gap between the strongest and
// weakest channel, x the middle channel, and m lifts all three to reach val. Hue 30 with sat and
// val 1 gives x = 0.5 and the colour (255, 128, 0).
Color3B fromHsv(float hue, float sat, float val) {
    float c = val * sat;
    float hp = hue / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    float m = val - c;
    auto byte = [&](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v + m, 0.0f, 1.0f) * 255));
    };
    return Color3B(byte(r), byte(g), byte(b));
}

// Works on the caller's buffer, which must outlive it and hold w * h * 4 bytes. set does no bounds
// check; blend relies on its clip box lying inside the picture.
struct Canvas {
    std::vector<uint8_t>& px;
    int w, h;
    void set(int x, int y, const Color3B& c) {
        uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }
    // Mixes `c` over the pixel by `coverage` (0..255), inside `clip` only.
    void blend(int x, int y, const Color3B& c, unsigned coverage, int x0, int y0, int x1, int y1) {
        if (x < x0 || y < y0 || x >= x1 || y >= y1 || coverage == 0)
            return;
        uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        const uint8_t src[3] = {c.r, c.g, c.b};
        // Adding 127 rounds the division to nearest: 245 at coverage 128 over 100 gives 173. Alpha
        // is left at the 255 that set wrote.
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<uint8_t>((src[i] * coverage + p[i] * (255 - coverage) + 127) / 255);
    }
};

} // namespace

Color3B PlaceholderArt::fillColour(const std::string& name) {
    // By the file name alone: a picture under a data folder that changes
    // from run to run (a fresh temporary one) keeps its colour.
    const size_t slash = name.find_last_of("/\\");
    uint32_t h = hashOf(slash == std::string::npos ? name : name.substr(slash + 1));
    float hue = static_cast<float>(h % 360);
    // Other bits of the hash than the lowest pick saturation, 0.35 to 0.54, and value, 0.72 to
    // 0.86.
    float sat = 0.35f + static_cast<float>((h >> 9) % 20) / 100.0f;
    float val = 0.72f + static_cast<float>((h >> 17) % 15) / 100.0f;
    return fromHsv(hue, sat, val);
}

Color3B PlaceholderArt::frameColour(const std::string& name) {
    Color3B f = fillColour(name);
    // Two fifths of the fill, so 200 becomes 80; the product is computed as int and cannot
    // overflow a byte.
    return Color3B(static_cast<uint8_t>(f.r * 2 / 5), static_cast<uint8_t>(f.g * 2 / 5),
                   static_cast<uint8_t>(f.b * 2 / 5));
}

Color3B PlaceholderArt::textColour(const std::string& name) {
    Color3B f = fillColour(name);
    // Weighted by how bright each channel looks: a fill of (200, 180, 120) comes to about 179 and
    // gets dark text.
    float luminance = 0.299f * f.r + 0.587f * f.g + 0.114f * f.b;
    return luminance > 140 ? Color3B(24, 24, 24) : Color3B(245, 245, 245);
}

int PlaceholderArt::frameWidth(int width, int height) {
    return std::min(width, height) < 16 ? 1 : 2;
}

std::string PlaceholderArt::baseName(const std::string& name) {
    size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    // A dot in first place is no extension, so ".dat" stays whole, while "a/b.tar.gz" gives
    // "b.tar".
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    return base;
}

std::vector<uint8_t> PlaceholderArt::draw(const std::string& name, int width, int height, bool written) {
    // Sizes below 1 are raised to 1, so the result always holds at least one pixel.
    const int w = std::max(1, width), h = std::max(1, height);
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    Canvas canvas{px, w, h};
    const Color3B fill = fillColour(name), frame = frameColour(name), ink = textColour(name);
    const int fw = frameWidth(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x < fw || y < fw || x >= w - fw || y >= h - fw;
            canvas.set(x, y, edge ? frame : fill);
        }

    // The text sits inside the frame with a pixel of air around it.
    const int ix0 = fw + 1, iy0 = fw + 1, ix1 = w - fw - 1, iy1 = h - fw - 1;
    // A 64x64 picture has a frame of 2, so the box runs from 3 to 61 and is 58 wide. A picture one
    // pixel wide gets -3, which the test below turns away.
    const int innerW = ix1 - ix0, innerH = iy1 - iy0;
    const std::string base = baseName(name);
    if (!written || innerW < 8 || innerH < kSmallestText || base.empty())
        return px;

    const Font& font = FontCache::getInstance()->fontForName("default");
    const std::u32string text = Utf8::decode(base);
    int size = kLargestText;
    TextLayout layout;
    // Wrapping takes care of the width, so only the height decides. The smallest size is accepted
    // even when too tall, and blend cuts off what sticks out.
    for (; size >= kSmallestText; --size) {
        layout = TextLayout::layout(text, font, static_cast<float>(size), static_cast<float>(innerW));
        if (layout.height <= static_cast<float>(innerH) || size == kSmallestText)
            break;
    }
    size = std::max(size, kSmallestText);

    // Centred vertically; text taller than the box starts at its top, so the first lines are the
    // ones kept.
    const float top =
        static_cast<float>(iy0) + std::max(0.0f, (static_cast<float>(innerH) - layout.height) / 2);
    GlyphBitmap bitmap;
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const LaidLine& line = layout.lines[li];
        const float x0 = static_cast<float>(ix0) + (static_cast<float>(innerW) - line.width) / 2;
        // The baseline lies one ascender below the line's top. bitmap.top counts upwards from it,
        // hence the subtraction when blending.
        const int baseline = static_cast<int>(
            std::lround(top + static_cast<float>(li) * layout.metrics.lineHeight + layout.metrics.ascender));
        for (const LaidGlyph& g : line.glyphs) {
            // A glyph that cannot be drawn leaves a gap, as the others already have their own
            // positions.
            if (!g.face || !g.face->render(g.c, size, bitmap))
                continue;
            const int penX = static_cast<int>(std::lround(x0 + g.x));
            for (int y = 0; y < bitmap.rows; ++y)
                for (int x = 0; x < bitmap.width; ++x)
                    canvas.blend(penX + bitmap.left + x, baseline - bitmap.top + y, ink,
                                 bitmap.coverage[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) +
                                                 static_cast<size_t>(x)],
                                 ix0, iy0, ix1, iy1);
        }
    }
    return px;
}

} // namespace gx
