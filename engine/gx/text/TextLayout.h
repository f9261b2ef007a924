#pragma once
// Lines of text measured with a font: new lines split paragraphs; with a box
// width, lines wrap greedily after spaces and around CJK characters (a word
// wider than the box is cut between characters). Trailing spaces of a wrapped
// line do not count in its width. All sizes in points. A plain value.

#include "gx/text/Font.h"

#include <string>
#include <vector>

namespace gx {

class FontFace;

struct LaidGlyph {
    char32_t c = 0;
    FontFace* face = nullptr; // null: fixed metrics
    float x = 0;              // pen position from the line's start
    float advance = 0;
};

struct LaidLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;
};

class TextLayout {
public:
    // boxWidth 0: no wrapping.
    static TextLayout layout(const std::u32string& text, const Font& font, float size, float boxWidth);

    std::vector<LaidLine> lines;
    LineMetrics metrics;
    float width = 0;  // widest line
    float height = 0; // lines x line height
};

} // namespace gx
