#pragma once
// The faces one font name draws with: a Latin face and a CJK face. Each
// character is measured with the face of its script, else the other face,
// else fixed metrics (a narrow or a wide box), so a machine without the font
// files still lays text out the same way every time. Owned by the font cache
// (faces may be null). Main thread only.

#include <cstddef>

namespace gx {

class FontFace;

struct LineMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

class Font {
public:
    // Fixed metrics, in ems.
    static constexpr float kFallbackNarrow = 0.55f;
    static constexpr float kFallbackWide = 0.9f;
    static constexpr float kFallbackAscender = 0.8f;
    static constexpr float kFallbackDescender = 0.2f;
    static constexpr float kFallbackLineHeight = 1.2f;

    Font(FontFace* latin, FontFace* cjk) : m_latin(latin), m_cjk(cjk) {}

    struct Glyph {
        FontFace* face = nullptr; // null: fixed metrics
        float advance = 0;
    };
    Glyph glyph(char32_t c, float size) const;
    // Metrics of the Latin face, or of both faces (the larger) when the text
    // has CJK characters; fixed ones for a missing face.
    LineMetrics metrics(float size, bool withCjk) const;

    FontFace* latinFace() const { return m_latin; }
    FontFace* cjkFace() const { return m_cjk; }

    static bool isCjk(char32_t c);
    // Characters that may break a line before and after them.
    static bool breaksAnywhere(char32_t c) { return isCjk(c); }

private:
    FontFace* m_latin;
    FontFace* m_cjk;
};

} // namespace gx
