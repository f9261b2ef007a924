/*
 * Checks text from decoding to drawn pixels: gx::Utf8 turns bytes into code points, FontMap picks
 * font files for a name, and Label lays the glyphs out, reports a content size and draws a texture
 * on request. Expected sizes come from FreeType directly through Metrics, from widths that labels
 * measured for shorter text, or from fixed proportions when the font files do not exist. Tests
 * that need real fonts are skipped if one of the files is absent. LabelAtlas is checked
 * separately, through the texture coordinates and positions of its quads.
 */
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/text/FontFace.h"
#include "gx/text/FontMap.h"
#include "gx/text/Label.h"
#include "gx/text/LabelAtlas.h"
#include "gx/text/Utf8.h"
#include "gx/texture/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Numbers are drawn in a narrow bold, as the layouts expect.
const char* kSansBold = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf";
const char* kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
// The two .ttc files are collections with several faces in one file, so opening one takes a face
// index as well as a path.
const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* kCjkSerif = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";

// Glyph metrics read straight from the font files, for comparison.
class Metrics {
public:
    Metrics() { FT_Init_FreeType(&m_lib); }
    // The faces go first: FT_Done_FreeType also destroys faces that are still open, so releasing
    // them after it would touch freed memory.
    ~Metrics() {
        for (auto& [k, f] : m_faces)
            FT_Done_Face(f);
        FT_Done_FreeType(m_lib);
    }
    // Opens a face on first use and keeps it under "path@index", because the same collection file
    // can be asked for different faces. Metrics owns the result, so callers must not release it or
    // use it after the Metrics object is gone.
    FT_Face face(const char* path, int index) {
        std::string key = std::string(path) + "@" + std::to_string(index);
        if (!m_faces.count(key)) {
            FT_Face f = nullptr;
            EXPECT_EQ(FT_New_Face(m_lib, path, index, &f), 0) << path;
            m_faces[key] = f;
        }
        return m_faces[key];
    }
    // Computes the unhinted advance in points. FT_LOAD_NO_SCALE leaves the metrics in font units,
    // so they are scaled by size / units_per_EM: 1024 units in a face of 2048 per em give 15 at
    // size 30. Glyph index 0 means that the face lacks the character, which would make the
    // comparison worthless.
    float advance(FT_Face f, char32_t c, float size) {
        FT_UInt g = FT_Get_Char_Index(f, c);
        EXPECT_NE(g, 0u) << "no glyph " << static_cast<unsigned>(c);
        EXPECT_EQ(FT_Load_Glyph(f, g, FT_LOAD_NO_SCALE), 0);
        return static_cast<float>(f->glyph->metrics.horiAdvance) * size / f->units_per_EM;
    }
    // FreeType's height is the distance from one baseline to the next in font units, scaled here
    // in the same way as an advance.
    float lineHeight(FT_Face f, float size) { return static_cast<float>(f->height) * size / f->units_per_EM; }

private:
    FT_Library m_lib = nullptr;
    std::map<std::string, FT_Face> m_faces;
};

// One missing file is enough to return false, so the tests that ask run with the full set or not
// at all.
bool haveFonts() {
    for (const char* p : {kSans, kSansBold, kSerif, kCjk, kCjkSerif})
        if (!std::filesystem::exists(p))
            return false;
    return true;
}

TEST(Label, SizesMatchTheGlyphMetricsOfTheMappedFonts) {
    zrtest::World world;
    if (!haveFonts())
        GTEST_SKIP()
            << "fonts-dejavu-core, fonts-liberation and fonts-noto-cjk are needed (scripts/install-deps)";
    Metrics m;
    FT_Face sans = m.face(kSans, 0), bold = m.face(kSansBold, 0), serif = m.face(kSerif, 0);
    // Index 1 selects the second face of each collection; it has to be the face the font map uses,
    // or the advances could differ.
    FT_Face cjk = m.face(kCjk, 1), cjkSerif = m.face(kCjkSerif, 1);
    struct Case {
        const char* text;
        const char* font;
        float size;
        FT_Face latin;
        FT_Face wide; // measures the CJK characters
    } cases[] = {
        {"Hello, world", "gothic.ttf", 28, sans, cjk},
        {"12,345,678", "number.ttf", 24, bold, cjk},
        {"Once upon a time", "talk.ttf", 30, serif, cjkSerif},
        // Korean, Japanese, and both scripts on one line.
        {"\xec\x95\x88\xeb\x85\x95\xed\x95\x98\xec\x84\xb8\xec\x9a\x94", "gothic.ttf", 30, sans, cjk},
        {"\xe3\x82\x88\xe3\x81\x86\xe3\x81\x93\xe3\x81\x9d", "talk.ttf", 26, serif, cjkSerif},
        {"Lv.10 \xec\xa0\x84\xec\x82\xac", "gothic.ttf", 20, sans, cjk},
        {"Fallback name", "no-such-font.ttf", 22, sans, cjk},
        {"Default", "", 18, sans, cjk},
    };
    for (const Case& c : cases) {
        float width = 0;
        bool hasCjk = false;
        for (char32_t ch : gx::Utf8::decode(c.text)) {
            // Code points from U+3000 up are measured with the wide face; the Hangul and kana in
            // the table lie above that limit. In "Lv.10 " plus two syllables, the six leading
            // characters, space included, use the Latin face and the last two the CJK one.
            bool wide = ch >= 0x3000;
            hasCjk = hasCjk || wide;
            width += m.advance(wide ? c.wide : c.latin, ch, c.size);
        }
        float line = m.lineHeight(c.latin, c.size);
        // A line that mixes scripts is as tall as the taller of the two faces. Without CJK
        // characters the wide face must not count, even though the case names one.
        if (hasCjk)
            line = std::max(line, m.lineHeight(c.wide, c.size));
        gx::Label* label = gx::Label::create(c.text, c.font, c.size);
        // Rounding up happens once, on the finished sum. Rounding per glyph would make the
        // expected width too large.
        EXPECT_EQ(label->getContentSize(), gx::Size(std::ceil(width), std::ceil(line))) << c.text;
        // The same again, and after other text came and went.
        gx::Label* again = gx::Label::create(c.text, c.font, c.size);
        // Setting other text and then the first text again has to lead back to the same size, so
        // nothing of the longer string may linger in the layout.
        again->setString("something else entirely");
        again->setString(c.text);
        EXPECT_EQ(again->getContentSize(), label->getContentSize()) << c.text;
    }
}

TEST(Label, WrapsInsideABoxAndTakesTheBoxSize) {
    zrtest::World world;
    if (!haveFonts())
        GTEST_SKIP() << "fonts needed";
    // Returns the width of the layout rather than the content size, because the latter is rounded
    // up and would blur the box limits derived from it.
    auto widthOf = [](const char* t) { return gx::Label::create(t, "gothic.ttf", 24)->getLayout().width; };
    const float line = gx::Label::create("x", "gothic.ttf", 24)->getLayout().metrics.lineHeight;
    // The boxes below are built from measured widths, so the break points hold whatever the font's
    // real advances are.
    const float two = widthOf("aaa bbb");
    const std::string korean = "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"; // four syllables
    const float syllable = widthOf("\xea\xb0\x80");
    // A box side of 0 sets no limit in that direction. A height of 0 in the last column means that
    // the height is not checked, as in the Korean case, where the lines come from the CJK face and
    // "line" was measured on a Latin letter.
    struct Case {
        const char* what;
        std::string text;
        gx::Size box;
        size_t lines;
        float height;
    } cases[] = {
        {"fits", "aaa bbb ccc", {500, 0}, 1, std::ceil(line)},
        {"wraps after a space", "aaa bbb ccc", {two + 1, 0}, 2, std::ceil(2 * line)},
        {"one word a line", "aaa bbb ccc", {widthOf("bbb") + 1, 0}, 3, std::ceil(3 * line)},
        {"long word cut", "abcdefghijklmnop", {widthOf("abcdefgh") + 0.5f, 0}, 2, std::ceil(2 * line)},
        {"new lines", "a\nb\n\nc", {0, 0}, 4, std::ceil(4 * line)},
        {"CJK breaks anywhere", korean, {2 * syllable + 1, 0}, 2, 0},
        {"fixed height", "aaa bbb ccc", {two + 1, 200}, 2, 200},
    };
    for (const Case& c : cases) {
        gx::Label* l = gx::Label::create(c.text, "gothic.ttf", 24, c.box, gx::TextHAlignment::Left);
        EXPECT_EQ(l->getLineCount(), c.lines) << c.what;
        // With a box width given, the label reports exactly that width, however short its lines
        // are. Without one there is nothing to compare against.
        if (c.box.width > 0) {
            EXPECT_EQ(l->getContentSize().width, c.box.width) << c.what;
            for (const gx::LaidLine& ln : l->getLayout().lines)
                EXPECT_LE(ln.width, c.box.width) << c.what;
        }
        if (c.height > 0) {
            EXPECT_EQ(l->getContentSize().height, c.height) << c.what;
        }
    }
    // The wrapped line loses its trailing space.
    gx::Label* l =
        gx::Label::create("aaa bbb ccc", "gothic.ttf", 24, gx::Size(two + 1, 0), gx::TextHAlignment::Left);
    EXPECT_FLOAT_EQ(l->getLayout().lines[0].width, two);
}

TEST(Label, WithoutFontFilesTextStillMeasuresTheSameWay) {
    zrtest::World world;
    std::string error;
    // Both defaults point to files that do not exist, which forces the label onto its built-in
    // proportions even on a machine with fonts.
    ASSERT_TRUE(gx::FontMap::getInstance()->loadFromString(
        "default latin /nonexistent/latin.ttf\ndefault cjk /nonexistent/cjk.ttc 1\n", error))
        << error;
    gx::Label* latin = gx::Label::create("abcd", "gothic.ttf", 20);
    // A narrow character counts as 0.55 of the size and a line as 1.2: four letters at size 20
    // give 44 x 24. Wide characters count as 0.9, so the two syllables below give 36.
    EXPECT_EQ(latin->getContentSize(), gx::Size(std::ceil(4 * 0.55f * 20), std::ceil(1.2f * 20)));
    gx::Label* wide = gx::Label::create("\xea\xb0\x80\xea\xb0\x80", "gothic.ttf", 20);
    EXPECT_EQ(wide->getContentSize(), gx::Size(std::ceil(2 * 0.9f * 20), std::ceil(1.2f * 20)));
    // Its texture shows a box per character.
    gx::Texture2D* t = latin->getTextTexture();
    ASSERT_NE(t, nullptr);
    int inked = 0;
    // Counts the inked pixels along a single row, y = 15 of 24. The text is 44 pixels wide, and
    // more than 20 of them have to be inked for the boxes to be there.
    for (int x = 0; x < t->getPixelsWide(); ++x)
        inked += (t->pixelAt(x, static_cast<int>(0.8f * 20) - 1) & 0xff) ? 1 : 0;
    EXPECT_GT(inked, 20);
    // A malformed map is refused and the old one kept.
    EXPECT_FALSE(gx::FontMap::getInstance()->loadFromString("default sideways /x.ttf\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    // Measuring again shows that the failed load left the earlier map active: the size is still
    // the one from the built-in proportions.
    EXPECT_EQ(gx::Label::create("abcd", "gothic.ttf", 20)->getContentSize(), latin->getContentSize());
}

// Columns (or rows) of the texture that have ink.
struct Ink {
    // The starting values are out of range on purpose, so the first inked pixel replaces all four.
    // If the texture is blank, maxX stays at -1, which callers can test for.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
// Scans the whole texture and takes a pixel as inked when its alpha, the low byte of pixelAt, is
// not zero. Row 0 is the top, so minY is the highest inked row.
Ink inkOf(gx::Texture2D* t) {
    Ink ink;
    for (int y = 0; y < t->getPixelsHigh(); ++y)
        for (int x = 0; x < t->getPixelsWide(); ++x)
            if (t->pixelAt(x, y) & 0xff) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

TEST(Label, GlyphsLandWhereTheAlignmentPutsThem) {
    zrtest::World world;
    if (!haveFonts())
        GTEST_SKIP() << "fonts needed";
    // The 300 x 120 box is split at x = 150 and y = 60. Two letters at size 20 are small enough to
    // stay within one half when pushed to a corner, while centred text has to cross both middle
    // lines.
    struct Case {
        gx::TextHAlignment h;
        gx::TextVAlignment v;
        bool left, right, top, bottom; // which halves have ink
    } cases[] = {
        {gx::TextHAlignment::Left, gx::TextVAlignment::Top, true, false, true, false},
        {gx::TextHAlignment::Right, gx::TextVAlignment::Bottom, false, true, false, true},
        {gx::TextHAlignment::Center, gx::TextVAlignment::Center, true, true, true, true},
    };
    for (const Case& c : cases) {
        gx::Label* l = gx::Label::create("WW", "gothic.ttf", 20, gx::Size(300, 120), c.h, c.v);
        gx::Texture2D* t = l->getTextTexture();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelFormat(), gx::PixelFormat::A8);
        EXPECT_EQ(t->getContentSize(), gx::Size(300, 120));
        Ink ink = inkOf(t);
        // Without this check a blank texture would compare its starting values against the halves
        // and report misleading failures.
        ASSERT_GE(ink.maxX, 0);
        EXPECT_EQ(ink.minX < 150, c.left);
        EXPECT_EQ(ink.maxX >= 150, c.right);
        EXPECT_EQ(ink.minY < 60, c.top);
        EXPECT_EQ(ink.maxY >= 60, c.bottom);
    }
    // The texture is drawn again after the text changes.
    gx::Label* l = gx::Label::create("W", "gothic.ttf", 20);
    gx::Texture2D* first = l->getTextTexture();
    // The extra reference keeps the first texture alive after the label drops it. Otherwise the
    // new texture could be allocated at the same address and the pointer comparison below would
    // prove nothing.
    first->retain();
    l->setString("WWW");
    EXPECT_NE(l->getTextTexture(), first);
    EXPECT_GT(l->getTextTexture()->getPixelsWide(), first->getPixelsWide());
    first->release();
    // Empty text has no texture at all, so code that draws a label has to be ready for null.
    EXPECT_EQ(gx::Label::create("", "gothic.ttf", 20)->getTextTexture(), nullptr);
}

// Every pixel of a label's texture.
std::vector<unsigned> pixelsOf(gx::Texture2D* t) {
    std::vector<unsigned> out;
    // The test of t in the loop condition turns a null texture into an empty result, which the
    // caller can check, instead of a crash.
    for (int y = 0; t && y < t->getPixelsHigh(); ++y)
        for (int x = 0; x < t->getPixelsWide(); ++x)
            out.push_back(t->pixelAt(x, y));
    return out;
}

TEST(Label, KeptGlyphsDrawTheSameAtEachSizeAfterTheKeptOnesStartOver) {
    zrtest::World world;
    if (!haveFonts())
        GTEST_SKIP() << "fonts needed";
    // The fixed box gives both sizes a texture of 200 x 80, so a difference between two results
    // comes from the glyphs and not from the number of pixels.
    auto draw = [](const char* text, float size) {
        return pixelsOf(gx::Label::create(text, "gothic.ttf", size, gx::Size(200, 80),
                                          gx::TextHAlignment::Left, gx::TextVAlignment::Top)
                            ->getTextTexture());
    };
    const std::vector<unsigned> small = draw("Wg 7", 20);
    const std::vector<unsigned> large = draw("Wg 7", 30);
    ASSERT_FALSE(small.empty());
    EXPECT_NE(small, large) << "a glyph is kept per pixel size";
    // More glyphs than are kept (256 letters at 17 sizes): the kept ones start over.
    std::string many;
    // Spells U+00A1 to U+01A0 as UTF-8 by hand. That range takes two bytes per character: U+00A1
    // becomes 0xC0 | 2 = 0xC2, then 0x80 | 0x21 = 0xA1.
    for (unsigned c = 0xA1; c < 0xA1 + 256; ++c) {
        many += static_cast<char>(0xC0 | (c >> 6));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    // The loop below runs from 8 to 40 in steps of 2, which is 17 sizes, so 4352 glyphs are asked
    // for. If the cache grows beyond that, the build stops here rather than leaving a test that no
    // longer overfills it.
    static_assert(256 * 17 > gx::FontFace::kGlyphCacheSize);
    for (int size = 8; size <= 40; size += 2)
        draw(many.c_str(), static_cast<float>(size));
    // Both sizes were drawn before the flood, so equal pixels show that glyphs made afresh match
    // those first kept.
    EXPECT_EQ(draw("Wg 7", 20), small);
    EXPECT_EQ(draw("Wg 7", 30), large);
}

TEST(LabelAtlas, EachCharacterShowsItsCell) {
    zrtest::World world;
    gx::FileUtils::getInstance()->addSearchPath(world.writableDir());
    zrtest::writeSolidPng(world.writableDir(), "num.png", 120, 32); // 10 x 2 cells of 12 x 16
    gx::LabelAtlas* a = gx::LabelAtlas::create("305", "num.png", 12, 16, '0');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), gx::Size(36, 16));
    ASSERT_EQ(a->getQuads().size(), 3u);
    // The cell index is the character minus '0', and u is index * 12 / 120. So '3' starts at 36 /
    // 120, '0' at 0 and '5' at 60 / 120, all in the top row, where v is 0.
    struct Cell {
        float u0, v0;
    } cells[] = {{36.0f / 120, 0}, {0, 0}, {60.0f / 120, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(a->getQuads()[i].tl.u, cells[i].u0);
        EXPECT_FLOAT_EQ(a->getQuads()[i].tl.v, cells[i].v0);
        // One cell covers a tenth of the texture's width and half of its height.
        EXPECT_FLOAT_EQ(a->getQuads()[i].br.u, cells[i].u0 + 0.1f);
        EXPECT_FLOAT_EQ(a->getQuads()[i].br.v, 0.5f);
        EXPECT_EQ(a->getQuads()[i].bl.pos, gx::Point(12.0f * static_cast<float>(i), 0));
    }
    // The second row continues the sequence; a character without a cell leaves a gap.
    a->setString(":/9");
    EXPECT_EQ(a->getContentSize(), gx::Size(36, 16));
    // ':' follows '9', so it has index 10 and falls in column 0 of the second row. '/' comes just
    // before '0' and gets no quad, yet it still takes up its place: '9' stays at x = 24 and the
    // width remains 36.
    ASSERT_EQ(a->getQuads().size(), 2u);
    EXPECT_FLOAT_EQ(a->getQuads()[0].tl.v, 0.5f);
    EXPECT_FLOAT_EQ(a->getQuads()[0].tl.u, 0);
    EXPECT_EQ(a->getQuads()[1].bl.pos, gx::Point(24, 0));
    // A cell width of 0 is refused with null, as no column could be worked out from it.
    EXPECT_EQ(gx::LabelAtlas::create("1", "num.png", 0, 16, '0'), nullptr);
}

TEST(Utf8, DecodesValidTextAndReplacesBrokenBytes) {
    // Broken input yields one U+FFFD per byte, not one per sequence: the cut-off pair gives two,
    // the overlong form two and the encoded surrogate three. Decoding then goes on with the next
    // byte, so the 'z' after a stray continuation survives.
    struct Case {
        const char* what;
        std::string in;
        std::u32string out;
    } cases[] = {
        {"ascii", "ab", U"ab"},
        {"two, three and four bytes", "\xc3\xa9\xea\xb0\x80\xf0\x9f\x98\x80", U"\u00e9\uac00\U0001F600"},
        {"cut-off sequence", "a\xea\xb0", U"a\ufffd\ufffd"},
        {"stray continuation", "\x80z", U"\ufffdz"},
        {"overlong form", "\xc0\xaf", U"\ufffd\ufffd"},
        {"surrogate", "\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gx::Utf8::decode(c.in), c.out) << c.what;
        // The round trip starts from the decoded text, so it holds for the broken cases too:
        // U+FFFD is itself a valid character to encode.
        EXPECT_EQ(gx::Utf8::decode(gx::Utf8::encode(c.out)), c.out) << c.what;
    }
}

} // namespace

namespace {

// A line of thousands of glyphs measures exactly the sum of their advances
// (summed in float it came out points short).
TEST(Label, ALongLineMeasuresTheExactSumOfItsAdvances) {
    zrtest::World world;
    if (!haveFonts())
        GTEST_SKIP() << "fonts needed";
    auto widthOf = [](const std::string& t) {
        return gx::Label::create(t, "gothic.ttf", 23)->getLayout().width;
    };
    const std::string piece = "Wide river, 12 fords; ";
    double sum = 0;
    // Measures a character as the width of "c|" minus the width of "|". A space measured alone
    // could be dropped as trailing, and the bar keeps it inside the line.
    for (char c : piece)
        sum += widthOf(std::string(1, c) + "|") - widthOf("|");
    for (int repeats : {100, 500}) {
        std::string text;
        for (int i = 0; i < repeats; ++i)
            text += piece;
        // The closing word keeps the last piece's trailing space inside the line, so it counts
        // like the others. With 500 repeats the line has 500 * 22 + 3 = 11003 characters.
        text += "end";
        const double expected = sum * repeats + widthOf("end");
        // The tolerance covers the whole line and does not grow with its length, so an error that
        // builds up per glyph shows at 500 repeats.
        EXPECT_NEAR(widthOf(text), expected, 0.01) << repeats << " pieces";
    }
}

} // namespace
