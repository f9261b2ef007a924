// The tutorial's canned replies and the page-tutorial counter.

#include "World.h"

#include "ZRUTIL.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"

#include <cjson/cJSON.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Points the global write folder at the world's own writable folder, where the manager looks for
// the p_tuto files, and creates the manager for each test.
class CannedReplies : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is a global shared by all tests of the program, so TearDown puts the old
        // value back.
        saved = ZRUTIL::g_sWriteDir;
        ZRUTIL::g_sWriteDir = w.writableDir();
        std::filesystem::create_directories(w.writableDir() + "p_tuto");
        ZRTutorialMgr::Create();
    }
    void TearDown() override {
        ZRTutorialMgr::Destroy();
        ZRUTIL::g_sWriteDir = saved;
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the manager reads it.
        std::ofstream(w.writableDir() + "p_tuto/" + name + ".txt") << text;
    }

    zrtest::World w;
    std::string saved;
};

TEST_F(CannedReplies, AKindReadsItsFile) {
    // The two battle files differ in battle_time alone, so a kind that read the other's file would
    // be caught.
    Write("story_battle_info1", "{\"result\":1,\"battle_time\":\"one\"}");
    Write("story_battle_info2", "{\"result\":1,\"battle_time\":\"two\"}");
    Write("result_story1", "[1, 2]");
    Write("result_story2", "{\"result\":");
    struct {
        int kind;
        const char* battleTime; // nullptr: no reply
    } cases[] = {
        {EJSON_TUTO_STORY_BATTLE_INFO1, "one"},
        {EJSON_TUTO_STORY_BATTLE_INFO2, "two"},
        {EJSON_TUTO_STORY_RESULT1, nullptr}, // not an object
        {EJSON_TUTO_STORY_RESULT2, nullptr}, // cut
        {EJSON_TUTO_FREE_GACHA, nullptr},    // no file
        {-1, nullptr},
        {EJSON_TUTO_KIND_COUNT, nullptr},
    };
    // Valid JSON that is not an object, cut JSON, an absent file and a kind out of range all give
    // null, so a caller has one failure case to handle.
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind);
        cJSON* reply = g_pTutorialMgr->GetJSONData(c.kind);
        if (!c.battleTime) {
            EXPECT_EQ(reply, nullptr);
            continue;
        }
        ASSERT_NE(reply, nullptr);
        const cJSON* time = cJSON_GetObjectItemCaseSensitive(reply, "battle_time");
        ASSERT_TRUE(cJSON_IsString(time));
        EXPECT_STREQ(time->valuestring, c.battleTime);
    }
    EXPECT_STREQ(ZRTutorialMgr::GetJSONFileName(EJSON_TUTO_VIEW_TREA), "view_trea");
    // A number without a file name gives an empty string, not null.
    EXPECT_STREQ(ZRTutorialMgr::GetJSONFileName(15), "");
}

TEST(PageTutorial, TheCounterExistsWhileATourRuns) {
    EXPECT_EQ(g_pPageTutorialMgr, nullptr);
    ZRPageTutorialMgr::Create();
    ASSERT_NE(g_pPageTutorialMgr, nullptr);
    ZRPageTutorialMgr* first = g_pPageTutorialMgr;
    // The value 4 is a marker: the second Create must keep both the object and its count, not
    // start the tour again.
    first->m_ePageTutorialSQ = 4;
    ZRPageTutorialMgr::Create();
    EXPECT_EQ(g_pPageTutorialMgr, first);
    EXPECT_EQ(g_pPageTutorialMgr->m_ePageTutorialSQ, 4);
    ZRPageTutorialMgr::Destroy();
    EXPECT_EQ(g_pPageTutorialMgr, nullptr);
    // Nothing is left to destroy by now, and a repeated call must do no harm.
    ZRPageTutorialMgr::Destroy();
}

} // namespace
