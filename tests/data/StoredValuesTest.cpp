// Values with quotes, percent signs and SQL in them go through every write
// and read unchanged and never act as SQL.

#include "DatabaseWorld.h"

#include "data/ZRSQLite.h"

#include <gtest/gtest.h>

namespace {

using zrtest::DatabaseWorld;

// Sends awkward strings through the writes and lookups of the user, data and patch databases and
// checks that they come back unchanged. Each test builds a DatabaseWorld, loops over this shared
// list and ends by confirming that the tables and the settings row are still there. The order of
// the list matters, because the friend test picks two of its entries by index.
const char* const kValues[] = {
    "O'Neil",
    "\"Quoted\"",
    "100% sure",
    "%s%n%d%%",
    "Robert'); DROP TABLE tbq8_userdata;--",
    "x' OR '1'='1",
    "SELECT * FROM tbq8_text",
    "back\\slash\\n",
    "; DELETE FROM tbq8_kakao_appfriend; --",
    "노래하는 장군",
};

// The settings row is read as well as the table names, because it lives in tbq8_userdata, the
// table one of the values tries to drop.
void ExpectTablesIntact() {
    for (ZRSQLite* db : {g_pUserDB, g_pDataDB, g_pPatchDB}) {
        std::vector<std::string> tables = db->GetTableNames();
        EXPECT_FALSE(tables.empty());
    }
    USERLOCAL_DATA row;
    EXPECT_TRUE(g_pUserDB->GetUserInfo(row));
}

TEST(StoredValues, TheSettingsRowKeepsEveryCharacter) {
    DatabaseWorld w;
    for (const char* v : kValues) {
        SCOPED_TRACE(v);
        USERLOCAL_DATA row;
        ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
        row.user_nick = v;
        row.user_udid = std::string("guest.") + v;
        ASSERT_TRUE(g_pUserDB->UpdateUser(row));
        USERLOCAL_DATA back;
        ASSERT_TRUE(g_pUserDB->GetUserInfo(back));
        // Comparing the whole row also shows that the columns not set here kept their values.
        EXPECT_EQ(back, row);

        std::string key = std::string("fbook.") + v;
        ASSERT_TRUE(g_pUserDB->UpdateUDID(key));
        EXPECT_EQ(g_pUserDB->GetUDID(), key);
        ASSERT_TRUE(g_pUserDB->UpdateTutoUserInfo(v, v, 1));
        ASSERT_TRUE(g_pUserDB->GetUserInfo(back));
        EXPECT_EQ(back.user_nick, v);
        EXPECT_EQ(back.user_udid, v);
    }
    ExpectTablesIntact();
}

TEST(StoredValues, TheFriendCacheKeepsEveryCharacter) {
    DatabaseWorld w;
    const auto T = ZRSQLite::KAKAO_APPFRIEND;
    std::vector<SNSFRIEND_DATA> added;
    for (const char* v : kValues) {
        SNSFRIEND_DATA f;
        f.frd_playerkey = std::string("guest.") + v;
        f.frd_nick = v;
        f.frd_friendnick = v;
        f.frd_img = v;
        f.frd_saveimg = v;
        f.frd_block = 'N';
        ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(T, f)) << v;
        // Set after the insert, so that only the expected copy carries the number the table should
        // give: 1 for the first friend, while added is still empty.
        f.frd_sq = static_cast<int>(added.size()) + 1;
        added.push_back(f);
    }
    std::vector<SNSFRIEND_DATA> list;
    ASSERT_TRUE(g_pDataDB->Kakao_GetFriend(T, list));
    EXPECT_EQ(list, added);

    // Keys with SQL in them address exactly their own row.
    SNSFRIEND_DATA& target = added[4];
    // Entry 4 is the key with DROP TABLE in it. Entry 5, deleted below, is x' OR '1'='1, which
    // would match every row if it were pasted into the statement.
    target.frd_date = 42;
    target.frd_nick = "renamed";
    ASSERT_TRUE(g_pDataDB->Kakao_UpdateFriend(T, &target));
    std::string key = added[5].frd_playerkey;
    ASSERT_TRUE(g_pDataDB->Kakao_DeleteFriend(T, key));
    added.erase(added.begin() + 5);
    list.clear();
    ASSERT_TRUE(g_pDataDB->Kakao_GetFriend(T, list));
    EXPECT_EQ(list, added);
    ExpectTablesIntact();
}

TEST(StoredValues, PatchNamesSlangAndTalkGroupsAreMatchedAsValues) {
    DatabaseWorld w;
    for (const char* v : kValues) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(g_pDataDB->FindSlang(v));
        std::vector<TALK_DATA> talk;
        EXPECT_FALSE(g_pDataDB->GetTalkData(v, talk));
        EXPECT_TRUE(talk.empty());

        PATCHFILE_DATA p;
        p.file = std::string("http://127.0.0.1/") + v;
        // A patch is added with its full path but looked up by the part after the last slash, so a
        // path ending in /O'Neil is found as O'Neil. None of the values contains a slash, so the
        // name equals v.
        std::string name = p.file.substr(p.file.find_last_of('/') + 1);
        EXPECT_FALSE(g_pPatchDB->FindPatchList(name));
        ASSERT_TRUE(g_pPatchDB->AddPatchList(p));
        EXPECT_TRUE(g_pPatchDB->FindPatchList(name));
    }
    // A word that is on the list is found however odd it is.
    DatabaseWorld::runSQL(w.installedPath("zr_data.db2"),
                          "INSERT INTO tbq8_slang (txt_slang) VALUES ('x'' OR ''1''=''1')");
    EXPECT_TRUE(g_pDataDB->FindSlang("x' OR '1'='1"));
    EXPECT_FALSE(g_pDataDB->FindSlang("anything"));
    ExpectTablesIntact();
}

} // namespace
