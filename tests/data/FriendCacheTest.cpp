// The SNS friend cache of the data database.

#include "DatabaseWorld.h"

#include "data/ZRSQLite.h"

#include <gtest/gtest.h>

namespace {

using zrtest::DatabaseWorld;

// The text fields are derived from the key and the nick, so two friends differ in each of them and
// a mixed-up column shows: "guest.k1" and "Kaia" give the saved image "guest.k1.png" and the
// second nick "Kaia (friend)". The date and state get values other than 0 so that AsStored can
// show that an insert drops them.
SNSFRIEND_DATA Friend(const std::string& key, int block, const std::string& nick) {
    SNSFRIEND_DATA f;
    f.frd_playerkey = key;
    f.frd_block = block;
    f.frd_nick = nick;
    f.frd_friendnick = nick + " (friend)";
    f.frd_img = "http://127.0.0.1/pic/" + key + ".png";
    f.frd_saveimg = key + ".png";
    f.frd_date = 999; // not written by an insert
    f.state = 4;      // never stored
    return f;
}

// What a freshly inserted friend reads back as.
SNSFRIEND_DATA AsStored(SNSFRIEND_DATA f, int sq) {
    // The argument is a copy, so the caller's friend stays as it was. The number is the row's
    // place in insertion order, counted from 1 in a fresh table.
    f.frd_sq = sq;
    f.frd_date = 0;
    f.state = 0;
    return f;
}

TEST(FriendCache, FriendsReadBackInOrderWithTheBlockFlagAsACharacter) {
    DatabaseWorld w;
    SNSFRIEND_DATA blocked = Friend("guest.k1", SNSFRIEND_DATA::kBlocked, "Kaia");
    SNSFRIEND_DATA open = Friend("guest.k2", SNSFRIEND_DATA::kNotBlocked, "Jory");
    ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_APPFRIEND, blocked));
    ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_APPFRIEND, open));

    std::vector<SNSFRIEND_DATA> list(1); // appended to, not replaced
    ASSERT_TRUE(g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_APPFRIEND, list));
    ASSERT_EQ(list.size(), 3u);
    // The element that was there before the call must come through untouched, with the two rows
    // added behind it.
    EXPECT_EQ(list[0], SNSFRIEND_DATA());
    EXPECT_EQ(list[1], AsStored(blocked, 1));
    EXPECT_EQ(list[2], AsStored(open, 2));
    EXPECT_TRUE(list[1].IsBlocked());
    EXPECT_FALSE(list[2].IsBlocked());

    // The table holds 1 and 0; the other table is a different cache.
    std::string path = w.installedPath("zr_data.db2");
    // The flag has two forms: a letter in memory and a number in the table. group_concat joins the
    // column's values, so "1,0" is the blocked friend followed by the open one.
    EXPECT_EQ(DatabaseWorld::querySQL(path, "SELECT group_concat(frd_block) FROM tbq8_kakao_appfriend"),
              "1,0");
    std::vector<SNSFRIEND_DATA> all;
    // An empty table gives false, not true with an empty list, so callers can't tell "no friends"
    // from a failure by the result alone.
    EXPECT_FALSE(g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_ALLFRIEND, all));
    EXPECT_TRUE(all.empty());
}

TEST(FriendCache, StoredBlockValuesReadAsYOrN) {
    // Rows may hold the number or the letter's character code, and both must read alike. A value
    // that is neither, such as 2, counts as not blocked.
    struct {
        int stored;
        int flag;
    } cases[] = {{1, 'Y'}, {0, 'N'}, {'Y', 'Y'}, {'N', 'N'}, {2, 'N'}};
    DatabaseWorld w;
    std::string path = w.installedPath("zr_data.db2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The table is emptied first so that list[0] below is the row of the current case and not
        // one left by an earlier case.
        DatabaseWorld::runSQL(path, "DELETE FROM tbq8_kakao_allfriend; INSERT INTO tbq8_kakao_allfriend "
                                    "(frd_playerkey, frd_block) VALUES ('k', " +
                                        std::to_string(c.stored) + ")");
        std::vector<SNSFRIEND_DATA> list;
        ASSERT_TRUE(g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_ALLFRIEND, list));
        EXPECT_EQ(list[0].frd_block, c.flag);
    }
}

TEST(FriendCache, UpdatesAndDeletesAreByPlayerKey) {
    DatabaseWorld w;
    const auto T = ZRSQLite::KAKAO_ALLFRIEND;
    SNSFRIEND_DATA a = Friend("guest.a", 'N', "Ann");
    SNSFRIEND_DATA b = Friend("guest.b", 'N', "Bo");
    ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(T, a));
    ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(T, b));

    // Starts from the stored form with row number 1, so the same object can serve as the update
    // and as the expected result. The player key stays the same because it selects the row.
    SNSFRIEND_DATA changed = AsStored(a, 1);
    changed.frd_block = 'Y';
    changed.frd_nick = "Anna";
    changed.frd_friendnick = "Anna F.";
    changed.frd_img = "http://127.0.0.1/pic/new.png";
    // An empty name is a value like any other here: the update must write it, not skip it.
    changed.frd_saveimg = "";
    changed.frd_date = 1700000000;
    ASSERT_TRUE(g_pDataDB->Kakao_UpdateFriend(T, &changed));
    SNSFRIEND_DATA timeOnly = AsStored(b, 2);
    timeOnly.frd_date = 1700000500;
    // Changed only as a trap: the time update must write the date and leave this nick out.
    timeOnly.frd_nick = "ignored";
    ASSERT_TRUE(g_pDataDB->Kakao_UpdateTime(T, &timeOnly));
    SNSFRIEND_DATA imageOnly = AsStored(b, 2);
    imageOnly.frd_saveimg = "bo_saved.png";
    // The same trap the other way round: if the image update also wrote the date, the 1700000500
    // set just before would turn into 5.
    imageOnly.frd_date = 5;
    ASSERT_TRUE(g_pDataDB->Kakao_UpdateSaveImg(T, &imageOnly));

    std::vector<SNSFRIEND_DATA> list;
    ASSERT_TRUE(g_pDataDB->Kakao_GetFriend(T, list));
    // Friend b ends up with the date from one partial update, the image from the other and the
    // nick it was inserted with.
    SNSFRIEND_DATA bExpected = AsStored(b, 2);
    bExpected.frd_date = 1700000500;
    bExpected.frd_saveimg = "bo_saved.png";
    EXPECT_EQ(list, (std::vector<SNSFRIEND_DATA>{changed, bExpected}));

    // To SQLite an UPDATE that matches no row is a success, so these methods have to notice the
    // unknown key themselves in order to return false.
    SNSFRIEND_DATA nobody = Friend("guest.none", 'N', "x");
    EXPECT_FALSE(g_pDataDB->Kakao_UpdateFriend(T, &nobody));
    EXPECT_FALSE(g_pDataDB->Kakao_UpdateTime(T, &nobody));
    EXPECT_FALSE(g_pDataDB->Kakao_UpdateSaveImg(T, &nobody));
    EXPECT_FALSE(g_pDataDB->Kakao_UpdateFriend(T, nullptr));

    std::string key = "guest.a";
    ASSERT_TRUE(g_pDataDB->Kakao_DeleteFriend(T, key));
    // Cleared before each new read because Kakao_GetFriend appends; otherwise the old rows would
    // still be in the list.
    list.clear();
    ASSERT_TRUE(g_pDataDB->Kakao_GetFriend(T, list));
    EXPECT_EQ(list, (std::vector<SNSFRIEND_DATA>{bExpected}));
    ASSERT_TRUE(g_pDataDB->Kakao_DeleteAll(T));
    list.clear();
    EXPECT_FALSE(g_pDataDB->Kakao_GetFriend(T, list));
}

TEST(FriendCache, AnUnknownCacheKindIsRefused) {
    DatabaseWorld w;
    // The kind decides which table a call works on, so a value that belongs to neither cache must
    // make each of these calls return false.
    auto bad = static_cast<ZRSQLite::KAKAO_FRD_TYPE>(2);
    SNSFRIEND_DATA f = Friend("guest.x", 'N', "x");
    std::vector<SNSFRIEND_DATA> list;
    std::string key = "guest.x";
    EXPECT_FALSE(g_pDataDB->Kakao_AddFriend(bad, f));
    EXPECT_FALSE(g_pDataDB->Kakao_GetFriend(bad, list));
    EXPECT_FALSE(g_pDataDB->Kakao_DeleteFriend(bad, key));
    EXPECT_FALSE(g_pDataDB->Kakao_DeleteAll(bad));
    EXPECT_FALSE(g_pDataDB->Kakao_UpdateFriend(bad, &f));
}

} // namespace
