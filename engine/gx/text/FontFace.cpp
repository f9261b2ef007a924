/*
 * Measures and draws single characters with FreeType. Measuring reads unhinted design units once
 * per character and scales them to the asked size, while drawing renders coverage at a whole pixel
 * size and copies it out of FreeType's glyph slot. Both paths keep failures as well as results, so
 * a missing character is looked up only once until its entry is dropped. The FreeType face carries
 * one current pixel size, which the drawing path tracks and changes on demand.
 */
#include "gx/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstring>

namespace gx {

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::string& path, int index) {
    if (!library || path.empty())
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0)
        return nullptr;
    // Every measurement divides by the em size, so a face that reports none is refused here.
    if (face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // Unicode map; collections and fonts with only a legacy map still measure.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    std::unique_ptr<FontFace> f(new FontFace());
    f->m_face = face;
    f->m_path = path;
    f->m_index = index;
    f->m_unitsPerEm = static_cast<float>(face->units_per_EM);
    return f;
}

FontFace::~FontFace() {
    if (m_face)
        FT_Done_Face(m_face);
}

// A failed advance lookup counts as a missing glyph, and the -1 is stored too.
int FontFace::unitsFor(char32_t c) {
    auto it = m_advances.find(c);
    if (it != m_advances.end())
        return it->second;
    int units = -1;
    FT_UInt glyph = FT_Get_Char_Index(m_face, c);
    if (glyph != 0) {
        FT_Fixed adv = 0;
        if (FT_Get_Advance(m_face, glyph, FT_LOAD_NO_SCALE, &adv) == 0)
            units = static_cast<int>(adv);
    }
    m_advances.emplace(c, units);
    return units;
}

bool FontFace::hasGlyph(char32_t c) {
    return unitsFor(c) >= 0;
}

// 500 units at size 24 in a 1000-unit em give 500 * 24 / 1000 = 12. A missing glyph takes no
// width.
float FontFace::advance(char32_t c, float size) {
    int units = unitsFor(c);
    return units < 0 ? 0 : static_cast<float>(units) * size / m_unitsPerEm;
}

float FontFace::ascender(float size) const {
    return static_cast<float>(m_face->ascender) * size / m_unitsPerEm;
}

// FreeType gives the descender as negative below the baseline, hence the sign change: -200 units
// at size 20 in a 1000-unit em become 4.
float FontFace::descender(float size) const {
    return -static_cast<float>(m_face->descender) * size / m_unitsPerEm;
}

float FontFace::lineHeight(float size) const {
    return static_cast<float>(m_face->height) * size / m_unitsPerEm;
}

bool FontFace::render(char32_t c, int pixelSize, GlyphBitmap& out) {
    const GlyphBitmap* kept = glyph(c, pixelSize);
    if (!kept)
        return false;
    out = *kept;
    return true;
}

const GlyphBitmap* FontFace::glyph(char32_t c, int pixelSize) {
    if (pixelSize <= 0)
        return nullptr;
    // The size sits in the upper half and the character in the lower 32 bits, so no two pairs
    // share a key.
    const unsigned long long key = (static_cast<unsigned long long>(pixelSize) << 32) | c;
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        // Clearing comes before the insert, so the new entry survives, but pointers returned
        // earlier die here.
        if (m_glyphs.size() >= kGlyphCacheSize)
            m_glyphs.clear();
        it = m_glyphs.emplace(key, GlyphBitmap()).first;
        if (!rasterise(c, pixelSize, it->second))
            it->second = GlyphBitmap();
    }
    return it->second.width > 0 ? &it->second : nullptr;
}

bool FontFace::rasterise(char32_t c, int pixelSize, GlyphBitmap& out) {
    // The size is recorded only after FreeType accepts it; a refused size is tried again next
    // time.
    if (m_renderSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return false;
        m_renderSize = pixelSize;
    }
    FT_UInt glyph = FT_Get_Char_Index(m_face, c);
    if (glyph == 0 || FT_Load_Glyph(m_face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return false;
    const FT_Bitmap& bm = m_face->glyph->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY)
        return false;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.left = m_face->glyph->bitmap_left;
    out.top = m_face->glyph->bitmap_top;
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows));
    for (int y = 0; y < out.rows; ++y) {
        // Rows in FreeType's buffer are pitch bytes apart, which may be more than the width, so
        // each is copied alone to leave coverage without padding.
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        std::memcpy(&out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.width)], row,
                    static_cast<size_t>(out.width));
    }
    return true;
}

} // namespace gx
