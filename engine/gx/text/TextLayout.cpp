/*
 * Breaks text into lines and measures them. Characters gather into a paragraph until a newline,
 * each paragraph is split to the box width, and each piece is emitted as a line with its own pen
 * positions. The total height follows from the line count once the splitting is done.
 */
#include "gx/text/TextLayout.h"

#include <algorithm>

namespace gx {

namespace {

// Rounding of summed advances must not push a line that fits over the box.
constexpr float kFitSlack = 1e-3f;

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Pen positions are summed in double: a line of thousands of glyphs summed in
// float comes out points short.
void emit(TextLayout& out, const std::vector<LaidGlyph>& glyphs, size_t from, size_t to) {
    LaidLine line;
    std::vector<double> pens;
    double x = 0;
    for (size_t i = from; i < to; ++i) {
        LaidGlyph g = glyphs[i];
        g.x = static_cast<float>(x);
        pens.push_back(x);
        x += g.advance;
        line.glyphs.push_back(g);
    }
    // Trailing spaces hang past the end.
    size_t end = line.glyphs.size();
    while (end > 0 && isSpace(line.glyphs[end - 1].c))
        --end;
    // The width ends at the last glyph that is not a space; a line of spaces alone, or an empty
    // one, has width 0.
    line.width = end > 0 ? static_cast<float>(pens[end - 1] + line.glyphs[end - 1].advance) : 0;
    out.width = std::max(out.width, line.width);
    out.lines.push_back(std::move(line));
}

void layoutParagraph(TextLayout& out, const std::vector<LaidGlyph>& g, float box) {
    const size_t n = g.size();
    // An empty paragraph still emits a line, which is how blank lines keep their height.
    if (n == 0 || box <= 0) {
        emit(out, g, 0, n);
        return;
    }
    // Reads the glyph before i, so i must be at least 1.
    auto allowedBefore = [&g](size_t i) {
        return isSpace(g[i - 1].c) || Font::breaksAnywhere(g[i - 1].c) ||
               (Font::breaksAnywhere(g[i].c) && !isSpace(g[i].c));
    };
    size_t start = 0;
    while (start < n) {
        double x = 0;
        size_t lastOk = 0;
        size_t i = start;
        for (; i < n; ++i) {
            // The break is noted before the fit test, so the glyph that overflows may itself start
            // the next line. Spaces never overflow, and the first glyph is always taken, however
            // narrow the box.
            if (i > start && allowedBefore(i))
                lastOk = i;
            if (i > start && !isSpace(g[i].c) && x + g[i].advance > box + kFitSlack)
                break;
            x += g[i].advance;
        }
        if (i == n) {
            emit(out, g, start, n);
            return;
        }
        // With advances of 10, a box of 50 and a break only after the space, "aaa bbb" overflows
        // at index 5 and is cut at 4. Without a break point the word is cut at i, which is past
        // start, so the loop always advances.
        size_t cut = lastOk > start ? lastOk : i;
        emit(out, g, start, cut);
        start = cut;
        while (start < n && isSpace(g[start].c))
            ++start;
    }
}

} // namespace

TextLayout TextLayout::layout(const std::u32string& text, const Font& font, float size, float boxWidth) {
    TextLayout out;
    bool cjk = false;
    std::vector<LaidGlyph> paragraph;
    auto flush = [&] {
        layoutParagraph(out, paragraph, boxWidth);
        paragraph.clear();
    };
    for (char32_t c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            flush();
            continue;
        }
        cjk = cjk || Font::isCjk(c);
        Font::Glyph glyph = font.glyph(c, size);
        paragraph.push_back(LaidGlyph{c, glyph.face, 0, glyph.advance});
    }
    // A final newline opens one more, empty line: "a\n" has two.
    if (!paragraph.empty() || text.empty() || text.back() == '\n')
        flush();
    if (text.empty())
        out.lines.clear();
    // One CJK character anywhere selects the metrics for the whole text, so line height is
    // uniform.
    out.metrics = font.metrics(size, cjk);
    out.height = static_cast<float>(out.lines.size()) * out.metrics.lineHeight;
    return out;
}

} // namespace gx
