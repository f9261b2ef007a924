#include "gx/text/Font.h"

#include "gx/text/FontFace.h"

#include <algorithm>

namespace gx {

bool Font::isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11ff) || // Hangul jamo
           (c >= 0x2e80 && c <= 0x2fdf) || // radicals
           (c >= 0x3000 && c <= 0x303f) || // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x31ff) || // kana, bopomofo, compatibility jamo
           (c >= 0x3200 && c <= 0x4dbf) || // enclosed, compatibility, extension A
           (c >= 0x4e00 && c <= 0x9fff) || // unified ideographs
           (c >= 0xa960 && c <= 0xa97f) || // jamo extended A
           (c >= 0xac00 && c <= 0xd7ff) || // Hangul syllables, jamo extended B
           (c >= 0xf900 && c <= 0xfaff) || // compatibility ideographs
           (c >= 0xfe30 && c <= 0xfe4f) || // compatibility forms
           (c >= 0xff00 && c <= 0xffef) || // half- and full-width forms
           (c >= 0x20000 && c <= 0x3ffff); // supplementary ideographs
}

Font::Glyph Font::glyph(char32_t c, float size) const {
    FontFace* first = isCjk(c) ? m_cjk : m_latin;
    FontFace* second = isCjk(c) ? m_latin : m_cjk;
    for (FontFace* f : {first, second})
        if (f && f->hasGlyph(c))
            return Glyph{f, f->advance(c, size)};
    return Glyph{nullptr, size * (isCjk(c) ? kFallbackWide : kFallbackNarrow)};
}

LineMetrics Font::metrics(float size, bool withCjk) const {
    auto of = [size](FontFace* f) {
        if (!f)
            return LineMetrics{kFallbackAscender * size, kFallbackDescender * size,
                               kFallbackLineHeight * size};
        return LineMetrics{f->ascender(size), f->descender(size), f->lineHeight(size)};
    };
    LineMetrics m = of(m_latin);
    if (withCjk) {
        LineMetrics c = of(m_cjk);
        m.ascender = std::max(m.ascender, c.ascender);
        m.descender = std::max(m.descender, c.descender);
        m.lineHeight = std::max(m.lineHeight, c.lineHeight);
    }
    return m;
}

} // namespace gx
