// The INI reader of the patch description and the settings files: values of
// any length reach the handler whole, and nothing inside a line is ever read
// as a name of its own.

#include "network/ZRIniReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Seen = std::vector<std::string>; // "section/name=value"

int record(void* user, const char* section, const char* name, const char* value) {
    static_cast<Seen*>(user)->push_back(std::string(section) + "/" + name + "=" + value);
    return 1;
}

int refuseB(void* user, const char* section, const char* name, const char* value) {
    record(user, section, name, value);
    return std::string(name) != "b";
}

struct Case {
    const char* what;
    std::string text;
    Seen seen;
    int error;
};

template <size_t N> void expectRead(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        EXPECT_EQ(ZRIniReader::Parse(c.text, &record, &seen), c.error);
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(ZRIniReader, ReadsSectionsNamesValuesCommentsAndContinuations) {
    const Case cases[] = {
        {"plain", "[S]\na=1\nb : two words \n", {"S/a=1", "S/b=two words"}, 0},
        {"comments", "; top\n# also\n[S]\na=1 ; after\nb=x;y\n", {"S/a=1", "S/b=x;y"}, 0},
        {"a continuation",
         "[S]\nmsg=one\n  two ; note\n\tthree\n",
         {"S/msg=one", "S/msg=two", "S/msg=three"},
         0},
        {"byte order mark and CRLF", "\xEF\xBB\xBF[S]\r\na=1\r\n", {"S/a=1"}, 0},
        {"before any section", "a=1\n[S]\n", {"/a=1"}, 0},
        {"a line without a separator", "[S]\njunk\nb=2\n", {"S/b=2"}, 2},
        {"a section without its bracket", "[S\nb=2\n", {"/b=2"}, 1},
        {"an empty value", "[S]\na=\n", {"S/a="}, 0},
        {"the first NUL ends the text", std::string("[S]\na=1\n\0b=2\n", 13), {"S/a=1"}, 0},
    };
    expectRead(cases);
    Seen seen;
    EXPECT_EQ(ZRIniReader::Parse("[S]\na=1\nb=2\nc=3\n", &refuseB, &seen), 3);
    EXPECT_EQ(seen, (Seen{"S/a=1", "S/b=2", "S/c=3"}));
}

TEST(ZRIniReader, LongLinesAreKeptWholeAndNeverSplitIntoNames) {
    // Several hundred bytes of Korean (three bytes a character) with what a
    // cut at a line limit would have turned into keys of their own.
    std::string korean;
    for (int i = 0; i < 150; ++i)
        korean += "\xEC\xA0\x90\xEA\xB2\x80"; // two characters
    const std::string smuggled = korean + " AppVer=99.0 File001=evil.zip,1,1";
    const Case cases[] = {
        {"900 bytes of message", "[S]\nmsg=" + smuggled + "\nnext=1\n", {"S/msg=" + smuggled, "S/next=1"}, 0},
        {"a long name and value",
         "[S]\n" + std::string(300, 'n') + "=" + std::string(5000, 'v') + "\n",
         {"S/" + std::string(300, 'n') + "=" + std::string(5000, 'v')},
         0},
        {"a long section", "[" + std::string(400, 's') + "]\na=1\n", {std::string(400, 's') + "/a=1"}, 0},
        {"a line past the limit is skipped whole",
         "[S]\nmsg=" + std::string(ZRIniReader::kMaxLine, 'x') + "\nAppVer=99.0\n  tail\nnext=1\n",
         {"S/AppVer=99.0", "S/AppVer=tail", "S/next=1"},
         2},
        {"an indented line after a skipped one belongs to nothing",
         "[S]\nmsg=" + std::string(ZRIniReader::kMaxLine, 'x') + "\n  AppVer=99.0\n",
         {"S/AppVer=99.0"},
         2},
    };
    expectRead(cases);
}

} // namespace
