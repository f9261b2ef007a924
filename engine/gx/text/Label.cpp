/*
 * Turns a string into measured lines and then into one alpha texture. Changes to text, font, size
 * or box go through relayout, which measures at once, sets the node's size and marks the texture
 * dirty. Alignment changes only mark it dirty, since they move glyphs inside an unchanged box.
 * Drawing, or asking for the texture, rasterises a dirty label first, placing glyphs from the
 * stored layout, so layout and content size must be current by then.
 */
#include "gx/text/Label.h"

#include "gx/render/ShaderCache.h"
#include "gx/text/FontCache.h"
#include "gx/text/FontFace.h"
#include "gx/text/Utf8.h"
#include "gx/texture/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gx {

Label* Label::create() {
    return create("", "", 12);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* l = new Label();
    if (l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

// A size of zero or less becomes 12 here, whereas setFontSize ignores such a value. Fields are
// assigned directly and measured once at the end, instead of once per setter.
bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init())
        return false;
    // The texture holds coverage only, so the label needs the program for A8 textures in place of
    // the one for coloured pictures.
    setShaderProgram(ShaderCache::getInstance()->programForKey(ShaderCache::kPositionTextureA8Color));
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize > 0 ? fontSize : 12;
    m_dimensions = dimensions;
    m_hAlign = hAlignment;
    m_vAlign = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void Label::setFontName(const std::string& name) {
    if (name == m_fontName)
        return;
    m_fontName = name;
    relayout();
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == m_fontSize)
        return;
    m_fontSize = size;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions)
        return;
    m_dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a == m_hAlign)
        return;
    m_hAlign = a;
    m_textureDirty = true;
}

void Label::setVerticalAlignment(TextVAlignment a) {
    if (a == m_vAlign)
        return;
    m_vAlign = a;
    m_textureDirty = true;
}

void Label::enableStroke(const Color3B& color, float size) {
    m_strokeEnabled = true;
    m_strokeColor = color;
    m_strokeSize = size;
}

void Label::enableShadow(const Size& offset, float opacity, float blur) {
    m_shadowEnabled = true;
    m_shadowOffset = offset;
    m_shadowOpacity = opacity;
    m_shadowBlur = blur;
}

// The measured size is rounded up so that a fractional edge is not cut off: 40.2 becomes 41. A
// positive box side replaces the measured one, even when the text is larger.
void Label::relayout() {
    const Font& font = FontCache::getInstance()->fontForName(m_fontName);
    m_layout = TextLayout::layout(Utf8::decode(m_text), font, m_fontSize, std::max(0.0f, m_dimensions.width));
    Size size(std::ceil(m_layout.width), std::ceil(m_layout.height));
    if (m_dimensions.width > 0)
        size.width = m_dimensions.width;
    if (m_dimensions.height > 0)
        size.height = m_dimensions.height;
    // The old texture no longer matches; a new one is drawn when needed.
    GX_SAFE_RELEASE(m_texture);
    m_textureDirty = true;
    setTextureRect(Rect(Point(), size));
}

Texture2D* Label::getTextTexture() {
    if (m_textureDirty)
        rasterise();
    return m_texture;
}

void Label::rasterise() {
    // Cleared before the early return, so an empty label does not come back here on every draw.
    m_textureDirty = false;
    const int w = static_cast<int>(std::ceil(m_contentSize.width));
    const int h = static_cast<int>(std::ceil(m_contentSize.height));
    GX_SAFE_RELEASE(m_texture);
    if (w <= 0 || h <= 0 || m_layout.lines.empty())
        return;
    std::vector<unsigned char> alpha(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Pixels outside the texture are dropped, which clips text that overflows its box. Where
    // glyphs overlap the stronger coverage wins, so they cannot overflow a byte or erase each
    // other.
    auto plot = [&](int x, int y, unsigned char a) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        unsigned char& dst = alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        dst = std::max(dst, a);
    };

    const float lineHeight = m_layout.metrics.lineHeight;
    // With a texture 40 high and text 24 high, top is 0, 8 or 16 for top, center and bottom. Text
    // taller than the box gives a negative top when centred, and loses rows at both ends.
    float top = 0; // y down from the texture's top
    if (m_vAlign == TextVAlignment::Center)
        top = (static_cast<float>(h) - m_layout.height) / 2;
    else if (m_vAlign == TextVAlignment::Bottom)
        top = static_cast<float>(h) - m_layout.height;
    // Layout uses the exact font size, but glyphs are rendered at the nearest whole size, and
    // never below 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize)));

    for (size_t li = 0; li < m_layout.lines.size(); ++li) {
        const LaidLine& line = m_layout.lines[li];
        // Each line is aligned by its own width, which leaves out trailing spaces.
        float x0 = 0;
        if (m_hAlign == TextHAlignment::Center)
            x0 = (static_cast<float>(w) - line.width) / 2;
        else if (m_hAlign == TextHAlignment::Right)
            x0 = static_cast<float>(w) - line.width;
        // Rounding happens after the sum, so errors do not build up from line to line. With line
        // height 14.4, ascender 11 and top 0, the baselines are 11, 25 and 40; adding a rounded 14
        // each time would put the third at 39.
        const int baseline = static_cast<int>(
            std::lround(top + static_cast<float>(li) * lineHeight + m_layout.metrics.ascender));
        for (const LaidGlyph& g : line.glyphs) {
            const int penX = static_cast<int>(std::lround(x0 + g.x));
            // Spaces have no ink, and one without a face would otherwise get a box below.
            if (g.c == ' ' || g.c == '\t' || g.c == 0x3000)
                continue;
            if (g.face) {
                // The pointer is good only until the next glyph call on this face, so the bitmap
                // is used up within this pass. Its top counts upwards while y runs down: baseline
                // 20 and top 9 start at row 11.
                const GlyphBitmap* bitmap = g.face->glyph(g.c, pixelSize);
                if (!bitmap)
                    continue;
                for (int y = 0; y < bitmap->rows; ++y)
                    for (int x = 0; x < bitmap->width; ++x)
                        plot(penX + bitmap->left + x, baseline - bitmap->top + y,
                             bitmap->coverage[static_cast<size_t>(y) * static_cast<size_t>(bitmap->width) +
                                              static_cast<size_t>(x)]);
                continue;
            }
            // Fixed metrics: an outlined box for the character.
            const int bx0 = penX + static_cast<int>(g.advance * 0.1f);
            const int bx1 = penX + static_cast<int>(g.advance * 0.9f) - 1;
            const int by0 = baseline - static_cast<int>(m_fontSize * 0.7f);
            const int by1 = baseline - 1;
            for (int x = bx0; x <= bx1; ++x) {
                plot(x, by0, 255);
                plot(x, by1, 255);
            }
            for (int y = by0; y <= by1; ++y) {
                plot(bx0, y, 255);
                plot(bx1, y, 255);
            }
        }
    }

    // Newlines are written as a backslash and n, to keep the texture's name on one line.
    std::string name = "label:";
    for (char c : m_text)
        name += c == '\n' ? std::string("\\n") : std::string(1, c);
    Texture2D* t = Texture2D::createWithData(alpha.data(), PixelFormat::A8, w, h, name);
    // This reference is the one that relayout or the next rasterise releases.
    t->retain();
    m_texture = t;
    updateQuad();
}

// Rasterising has to come first, because the sprite draws whatever texture the label holds.
void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_textureDirty)
        rasterise();
    Sprite::draw(renderer, nodeToWorld);
}

} // namespace gx
