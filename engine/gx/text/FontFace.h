#pragma once
// One face of a font file through FreeType. Advances come from the font's
// design units scaled to the size (no hinting), so measured text is the same
// on every machine with the same font file. Rendered glyphs are kept by
// character and pixel size (at most kGlyphCacheSize; a full cache starts
// over), so labels that are made again and again rasterise without FreeType.
// Owned by the font cache. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace gx {

// A glyph's coverage: rows from the top, `left` and `top` from the pen
// position on the baseline (top is up).
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    std::vector<unsigned char> coverage;
};

class FontFace {
public:
    // Null when the file is missing or not a font.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool hasGlyph(char32_t c);
    // In points at `size` points to the em.
    float advance(char32_t c, float size);
    float ascender(float size) const;
    // Below the baseline, positive.
    float descender(float size) const;
    float lineHeight(float size) const;
    static constexpr size_t kGlyphCacheSize = 4096;

    // False for glyphs without ink (spaces) or that fail to render.
    bool render(char32_t c, int pixelSize, GlyphBitmap& out);
    // The kept glyph, null like render's false; valid until the next call.
    const GlyphBitmap* glyph(char32_t c, int pixelSize);

    const std::string& getPath() const { return m_path; }
    int getIndex() const { return m_index; }

private:
    FontFace() = default;
    // Design units; -1 when the face has no such glyph.
    int unitsFor(char32_t c);
    bool rasterise(char32_t c, int pixelSize, GlyphBitmap& out);

    FT_FaceRec_* m_face = nullptr;
    std::string m_path;
    int m_index = 0;
    float m_unitsPerEm = 1000;
    std::unordered_map<char32_t, int> m_advances;
    int m_renderSize = 0;
    // (pixel size << 32 | character) to the glyph; no ink: an empty bitmap.
    std::unordered_map<unsigned long long, GlyphBitmap> m_glyphs;
};

} // namespace gx
