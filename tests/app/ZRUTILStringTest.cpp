/*
 * Checks the text helpers of ZRUTIL: trimming, splitting, replacing, formatting, parsing of
 * versions, ids, times and dates, path endings and shortening of UTF-8 text. Apart from the format
 * test, the tests walk a local table of inputs and expected results, with SCOPED_TRACE naming the
 * row so that a failure can be told from its neighbours. The checks are EXPECT ones, so a failing
 * row does not hide the rows after it. No test depends on another having run.
 */
#include "ZRUTIL.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(ZRUTILString, TrimAndStrip) {
    struct {
        const char* in;
        const char* trimmed;
    } cases[] = {
        {"  a b \t\n", "a b"}, {"\a\b\f\v x \r", "x"}, {"", ""}, {" \t ", ""}, {"x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ZRUTIL::trim(c.in), c.trimmed);
    }
    // The second argument is a set of characters, cut from both ends only: the x inside "axb"
    // stays, and an empty set cuts nothing.
    EXPECT_EQ(ZRUTIL::strip("xxaxbxx", "x"), "axb");
    EXPECT_EQ(ZRUTIL::strip("\"-a \"", "\" -"), "a");
    EXPECT_EQ(ZRUTIL::strip("----", "-"), "");
    EXPECT_EQ(ZRUTIL::strip("abc", ""), "abc");
}

TEST(ZRUTILString, SplitKeepsEmptyPiecesAndTheLast) {
    using V = std::vector<std::string>;
    // Pieces are trimmed but never dropped, so "a, b,,c" with its three commas gives four pieces,
    // and an empty text gives one empty piece. A longer delimiter matches only as a whole: the
    // single colon in "b:c" does not split. An empty delimiter leaves the text in one piece.
    struct {
        const char* text;
        const char* delim;
        V pieces;
    } cases[] = {
        {"a, b,,c", ",", V{"a", "b", "", "c"}},
        {"", ",", V{""}},
        {"a,", ",", V{"a", ""}},
        {",a", ",", V{"", "a"}},
        {"a::b:c", "::", V{"a", "b:c"}},
        {" one ", ",", V{"one"}},
        {"abc", "", V{"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.text << "] at [" << c.delim << "]");
        EXPECT_EQ(ZRUTIL::split(c.text, c.delim), c.pieces);
    }
}

TEST(ZRUTILString, ReplaceEveryOccurrenceWithoutRescanning) {
    // Inserted text is not searched again: each a of "aaa" becomes "aa" once, which makes six,
    // where rescanning would never end. In the first row the searched text is two characters, a
    // backslash and an n.
    struct {
        const char* text;
        const char* from;
        const char* to;
        const char* out;
    } cases[] = {
        {"one\\ntwo\\nthree\\n", "\\n", "\n", "one\ntwo\nthree\n"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abab", "ab", "", ""},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
        {"%s%s", "%s", "%d", "%d%d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        ZRUTIL::ReplaceString(s, c.from, c.to);
        EXPECT_EQ(s, c.out);
        std::string t = c.text;
        // Comparing addresses shows that the result is the caller's own string, changed in place.
        EXPECT_EQ(&ZRUTIL::replaceAll(t, c.from, c.to), &t);
        EXPECT_EQ(t, c.out);
    }
    std::string s = "a-b";
    // A null replacement acts as an empty one and removes the match, while a null search text
    // leaves the string as it is.
    ZRUTIL::ReplaceString(s, "-", nullptr);
    EXPECT_EQ(s, "ab");
    ZRUTIL::ReplaceString(s, nullptr, "x");
    EXPECT_EQ(s, "ab");
}

TEST(ZRUTILString, FormatCutsAt1023Characters) {
    EXPECT_EQ(ZRUTIL::Format("fm_chapno=%d&fm_sectno=%d", 3, 12), "fm_chapno=3&fm_sectno=12");
    // Exactly 1023 characters pass whole; in the next case the cut also takes the "!" behind the
    // 1500.
    EXPECT_EQ(ZRUTIL::Format("%s", std::string(1023, 'x').c_str()).size(), 1023u);
    EXPECT_EQ(ZRUTIL::Format("%s!", std::string(1500, 'x').c_str()), std::string(1023, 'x'));
}

TEST(ZRUTILString, VersionNumbers) {
    // Parts after the second are ignored, a part without digits counts as 0, and a number too
    // large for an int is held at INT_MAX.
    struct {
        const char* text;
        int a, b;
    } cases[] = {
        {"3.1", 3, 1},   {"7", 7, 0},      {"4.10.2", 4, 10}, {"", 0, 0},
        {"x.y", 0, 0},   {" 5 . 2", 5, 2}, {"2.1b", 2, 1},    {"99999999999.1", INT_MAX, 1},
        {"-3.4", -3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -99, so an output that is left unwritten fails the check.
        int a = -99, b = -99;
        ZRUTIL::GetVersion(c.text, a, b);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST(ZRUTILString, GameIdFromKakaoId) {
    // The text before the first ".kakao" is moved behind "kakao.": "a.kakao.kakao" gives
    // "kakao.a", not "kakao.a.kakao".
    struct {
        const char* id;
        const char* game;
    } cases[] = {
        {"123.kakao", "kakao.123"},   {"123", ""},      {"", ""}, {".kakao", "kakao."},
        {"a.kakao.kakao", "kakao.a"}, {"123.kaka", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ZRUTIL::ToGameID(c.id), c.game);
    }
}

TEST(ZRUTILString, PathTexts) {
    // A backslash counts as a path ending when adding or removing one, but does not separate the
    // file name. Only one ending is removed, so "a//" keeps a slash. An empty path stays empty,
    // since adding a slash would turn it into the root.
    struct {
        const char* path;
        const char* file;
        const char* added;
        const char* removed;
    } cases[] = {
        {"a/b/c.png", "c.png", "a/b/c.png/", "a/b/c.png"},
        {"c.png", "c.png", "c.png/", "c.png"},
        {"a/", "", "a/", "a"},
        {"a//", "", "a//", "a/"},
        {"a\\", "a\\", "a\\", "a"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ZRUTIL::STR_GetFilenameOnly(c.path), c.file);
        std::string added = c.path;
        ZRUTIL::STR_AddPathChar(added);
        EXPECT_EQ(added, c.added);
        std::string removed = c.path;
        ZRUTIL::STR_RemoveLastPathChar(removed);
        EXPECT_EQ(removed, c.removed);
    }
}

TEST(ZRUTILString, FixedLayoutTimesAndDates) {
    // Digits are read from fixed positions, whatever stands between them. "12:34:5" has seven
    // characters instead of eight, so all three fields become 0.
    struct {
        const char* text;
        int h, m, s;
    } times[] = {
        {"12:34:56", 12, 34, 56}, {"01-02-03", 1, 2, 3}, {"23:59:59 extra", 23, 59, 59},
        {"12:34:5", 0, 0, 0},     {"12:34", 0, 0, 0},    {"", 0, 0, 0},
    };
    for (const auto& c : times) {
        SCOPED_TRACE(c.text);
        ZRUTIL::SHMS out;
        // The 77s show that a text that is too short clears the fields instead of leaving old
        // values.
        out.nHour = out.nMinute = out.nSecond = 77;
        ZRUTIL::CalcTimeHMS(c.text, out);
        EXPECT_EQ(out.nHour, c.h);
        EXPECT_EQ(out.nMinute, c.m);
        EXPECT_EQ(out.nSecond, c.s);
    }
    ZRUTIL::SHMS none;
    none.nHour = 5;
    ZRUTIL::CalcTimeHMS(nullptr, none);
    EXPECT_EQ(none.nHour, 0);

    // At least ten characters are needed, and anything behind them, such as a time, is ignored.
    struct {
        const char* date;
        const char* out;
    } dates[] = {
        {"2013-04-12", "13/04/12"},
        {"2013-04-12 10:20:30", "13/04/12"},
        {"2013/12/31", "13/12/31"},
        {"2013-04-1", ""},
        {"", ""},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(ZRUTIL::CalcYMDSlash(c.date), c.out);
    }
    EXPECT_EQ(ZRUTIL::CalcYMDSlash(nullptr), "");
}

TEST(ZRUTILString, EllipsisCountsUtf8Characters) {
    const char* korean = "가나다라마바사아자차";                  // ten characters of three bytes
    const char* mixed = "a\xc3\xa9\xed\x95\x9c\xf0\x9f\x98\x80z"; // 1-, 2-, 3-, 4- and 1-byte characters
    // The dots appear as soon as the text has n or more characters: ten characters with n = 10 get
    // them although nothing is cut, with n = 11 they don't. In the mixed text, n = 4 keeps 1 + 2 +
    // 3 + 4 = 10 bytes, where counting bytes would split the third character.
    struct {
        const char* text;
        int n;
        std::string out;
    } cases[] = {
        {korean, 8, "가나다라마바사아..."},
        {korean, 11, korean},
        {korean, 10, std::string(korean) + "..."},
        {korean, 1, "가..."},
        {mixed, 4, "a\xc3\xa9\xed\x95\x9c\xf0\x9f\x98\x80..."},
        {mixed, 3, "a\xc3\xa9\xed\x95\x9c..."},
        {mixed, 2, "a\xc3\xa9..."},
        {mixed, 6, mixed},
        {"abc", 2, "ab..."},
        {"abc", 0, "..."},
        {"abc", -1, "..."},
        {"", 1, ""},
        {"", 0, "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " n=" << c.n);
        EXPECT_EQ(ZRUTIL::StringEllipsis(c.text, c.n), c.out);
    }
    EXPECT_EQ(ZRUTIL::StringEllipsis(nullptr, 3), "");
}

} // namespace
