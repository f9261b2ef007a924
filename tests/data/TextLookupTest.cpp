// Display texts by id and language, the forbidden words and the SNS error texts.

#include "DatabaseWorld.h"

#include "data/ZRSQLite.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::DatabaseWorld;

// Rows a test adds to the installed data file; 9000000 and up are free.
void AddText(DatabaseWorld& w, int id, const std::string& eng) {
    std::string quoted;
    // Only the single quote needs doubling inside an SQL literal: O'Neil becomes O''Neil.
    // Backslashes pass through as they are.
    for (char c : eng)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    // The given text goes into the English column only, so a test must call SetLang(2) to read it
    // back.
    DatabaseWorld::runSQL(w.installedPath("zr_data.db2"),
                          "INSERT INTO tbq8_text (txt_sq, txt_jpn, txt_kor, txt_eng) VALUES (" +
                              std::to_string(id) + ", 'jpn', 'kor', '" + quoted + "')");
}

TEST(TextLookup, EachLanguageReadsItsOwnColumn) {
    DatabaseWorld w;
    struct {
        int lang;
        const char* text;
    } cases[] = {{0, "通信エラー"}, {1, "통신 오류"}, {2, "Network Error"}};
    // Language 0 reads the Japanese column, 1 the Korean and 2 the English, and both the string
    // and the char pointer lookups must follow the switch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        g_pDataDB->SetLang(c.lang);
        EXPECT_EQ(g_pDataDB->lang, c.lang);
        EXPECT_EQ(g_pDataDB->GetTextFromID(3557), c.text);
        EXPECT_STREQ(g_pDataDB->GetTextFromIDChar(3557), c.text);
    }
    // An untranslated text shows its English in every column.
    for (int lang : {0, 1, 2}) {
        g_pDataDB->SetLang(lang);
        EXPECT_EQ(g_pDataDB->GetTextFromID(2001001), "Garran Holt");
    }
}

TEST(TextLookup, SetLangIgnoresValuesOutsideTheColumns) {
    DatabaseWorld w;
    g_pDataDB->SetLang(2);
    // 3 is the first value past the last column and -1 the first below; neither may disturb the
    // language set before.
    for (int bad : {3, -1, 99}) {
        g_pDataDB->SetLang(bad);
        EXPECT_EQ(g_pDataDB->lang, 2) << bad;
    }
    EXPECT_EQ(g_pDataDB->GetTextFromID(3557), "Network Error");
}

// The stored \\n is a backslash and the letter n, two characters rather than a line feed. The
// plain lookups leave it alone, the LF variant turns it into one real line feed, and both Remove
// variants drop it. At the ends, blanks go first and then the quotes, while quotes and blanks
// further inside stay.
TEST(TextLookup, QuotesAndBlanksGoFromTheEndsAndLineFeedsAreExpandedOrRemoved) {
    DatabaseWorld w;
    struct {
        int id;
        const char* stored;
        const char* text;
        const char* lf;
        const char* removed;
    } cases[] = {
        {9000001, "  \"Quoted text\"  ", "Quoted text", "Quoted text", "Quoted text"},
        {9000002, "\"He said \"hi\" to me\"", "He said \"hi\" to me", "He said \"hi\" to me",
         "He said \"hi\" to me"},
        {9000003, " \t padded inside  too \r\n", "padded inside  too", "padded inside  too",
         "padded inside  too"},
        {9000004, "\"\"", "", "", ""},
        {9000005, "Line one\\nLine two", "Line one\\nLine two", "Line one\nLine two", "Line oneLine two"},
        {9000006, "\\n\\nTwo first", "\\n\\nTwo first", "\n\nTwo first", "Two first"},
        {9000007, "Ends with a backslash\\", "Ends with a backslash\\", "Ends with a backslash\\",
         "Ends with a backslash\\"},
        {9000008, "100% sure: %s %d", "100% sure: %s %d", "100% sure: %s %d", "100% sure: %s %d"},
    };
    for (const auto& c : cases)
        AddText(w, c.id, c.stored);
    g_pDataDB->SetLang(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(g_pDataDB->GetTextFromID(c.id), c.text);
        // Filled beforehand so that the row with two bare quotes proves something: its result is
        // empty, and an output left alone would show.
        std::string out = "untouched";
        EXPECT_EQ(g_pDataDB->GetTextFromID(c.id, out), 1);
        EXPECT_EQ(out, c.text);
        EXPECT_STREQ(g_pDataDB->GetTextFromIDChar(c.id), c.text);
        EXPECT_STREQ(g_pDataDB->GetTextFromIDCharLF(c.id), c.lf);
        EXPECT_STREQ(g_pDataDB->GetTextFromIDCharRemoveLF(c.id), c.removed);
        EXPECT_STREQ(g_pDataDB->GetTextFromIDCharRemoveLFN(c.id), c.removed);
    }
}

TEST(TextLookup, AMissingIdGivesTheFallbackAndNeverAnEarlierText) {
    DatabaseWorld w;
    AddText(w, 9000010, "First\\nline");
    g_pDataDB->SetLang(2);
    const int missing = 123456789;

    EXPECT_EQ(g_pDataDB->GetTextFromID(missing), "");
    std::string out = "untouched";
    // The overload with an output reports 0 and leaves the caller's string as it was, while the
    // one above returns an empty string.
    EXPECT_EQ(g_pDataDB->GetTextFromID(missing, out), 0);
    EXPECT_EQ(out, "untouched");

    // Each Char variant first shows a real text, then the missing id.
    using Lookup = const char* (ZRSQLite::*)(int);
    // All four variants share one signature, so the same checks run on each through a member
    // pointer.
    const Lookup lookups[] = {&ZRSQLite::GetTextFromIDChar, &ZRSQLite::GetTextFromIDCharLF,
                              &ZRSQLite::GetTextFromIDCharRemoveLF, &ZRSQLite::GetTextFromIDCharRemoveLFN};
    for (Lookup lookup : lookups) {
        // Puts a real text into the variant's buffer first; a lookup that only skipped the copy on
        // a miss would then return this text again.
        EXPECT_STRNE((g_pDataDB->*lookup)(9000010), "Network Error");
        EXPECT_STREQ((g_pDataDB->*lookup)(missing), "Network Error");
    }

    // Without the fallback text itself: empty, still not the earlier text.
    DatabaseWorld::runSQL(w.installedPath("zr_data.db2"), "DELETE FROM tbq8_text WHERE txt_sq = 3557");
    for (Lookup lookup : lookups) {
        (g_pDataDB->*lookup)(9000010);
        EXPECT_STREQ((g_pDataDB->*lookup)(missing), "");
    }
}

TEST(TextLookup, TheCharBufferIsSharedAndHoldsTheLastText) {
    DatabaseWorld w;
    g_pDataDB->SetLang(2);
    const char* first = g_pDataDB->GetTextFromIDChar(2001001);
    const char* second = g_pDataDB->GetTextFromIDChar(2001002);
    // Compares the pointers, not the characters: both calls return the same buffer, so the second
    // text has replaced the first. A caller that needs a text beyond the next call must copy it.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Mirel Vask");
    // The other variants have buffers of their own.
    const char* lf = g_pDataDB->GetTextFromIDCharLF(2001003);
    EXPECT_NE(lf, first);
    EXPECT_STREQ(first, "Mirel Vask");
}

// A change of case, a trailing blank or a word inside a longer text is no match, and "%" finds
// nothing, so the word is not used as a pattern.
TEST(TextLookup, ForbiddenWordsMatchExactly) {
    DatabaseWorld w;
    struct {
        const char* text;
        bool found;
    } cases[] = {
        {"idiot", true},     {"gamemaster", true}, {"Idiot", false},       {"idiot ", false},
        {"an idiot", false}, {"", false},          {"' OR '1'='1", false}, {"%", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g_pDataDB->FindSlang(c.text), c.found) << c.text;
    EXPECT_FALSE(g_pDataDB->FindSlang(nullptr));
}

// Codes without a text of their own, here 1, -9 and 12345, share text 7000600.
TEST(TextLookup, SNSErrorCodesGiveTheirTexts) {
    DatabaseWorld w;
    g_pDataDB->SetLang(2);
    struct {
        int code;
        int textID;
    } cases[] = {{0, 3777},       {8, 7000200},    {10, 7000300},   {-9798, 7000400}, {-1000, 7000500},
                 {-451, 7000700}, {-400, 7000800}, {-200, 7000900}, {-100, 7001000},  {-32, 7001100},
                 {-31, 7001200},  {-17, 7001300},  {-16, 7001400},  {-15, 7001500},   {-14, 7001600},
                 {-13, 7001700},  {-12, 7001800},  {-11, 7001900},  {-10, 7002000},   {1, 7000600},
                 {-9, 7000600},   {12345, 7000600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::string expected;
        // The expected text is read by id, so the test depends on the mapping and not on the
        // wording.
        ASSERT_EQ(g_pDataDB->GetTextFromID(c.textID, expected), 1);
        // Two empty strings would compare equal below and hide a missing text.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(g_pDataDB->Kakao_GetError(c.code), expected);
    }
    DatabaseWorld::runSQL(w.installedPath("zr_data.db2"), "DELETE FROM tbq8_text WHERE txt_sq = 7000600");
    // 777 has no text of its own and falls back to 7000600; with that row deleted, only the fixed
    // wording is left.
    EXPECT_EQ(g_pDataDB->Kakao_GetError(777), "Unknown text");
}

// The object is never opened, so each call has to give its failure value without a database behind
// it.
TEST(TextLookup, AClosedObjectAnswersEmpty) {
    ZRSQLite db;
    EXPECT_EQ(db.GetTextFromID(3557), "");
    EXPECT_STREQ(db.GetTextFromIDChar(3557), "");
    EXPECT_STREQ(db.GetTextFromIDCharLF(3557), "");
    EXPECT_FALSE(db.FindSlang("idiot"));
    EXPECT_EQ(db.Kakao_GetError(0), "Unknown text");
    // An unlikely start value shows that a failed GetVersion leaves the output alone.
    int version = -7;
    EXPECT_EQ(db.GetVersion(version), 0);
    EXPECT_EQ(version, -7);
}

} // namespace
