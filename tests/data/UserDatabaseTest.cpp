// The settings row and the notice history of the user database.

#include "DatabaseWorld.h"

#include "data/ZRSQLite.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using zrtest::DatabaseWorld;

// Exercises the settings row and the notice history of the user database, mostly through the
// global g_pUserDB and, for opening and for a bare file, through a ZRSQLite of its own. Tests
// build a DatabaseWorld first, write through the class and read the row back with this helper. Raw
// SQL on the installed file is used to see what was really stored or to create states that the
// class would not write. Rows are mostly compared whole, so a write that spills into another
// column shows up.
USERLOCAL_DATA Row() {
    USERLOCAL_DATA row;
    EXPECT_TRUE(g_pUserDB->GetUserInfo(row));
    return row;
}

// Each case changes one field and checks it twice. Reading back through the class alone is not
// enough: if write and read both swapped the same two columns, the row would still compare equal,
// so the column is also selected by name.
TEST(UserDatabase, EachSettingIsWrittenAndReadInItsOwnColumn) {
    struct {
        const char* column;
        std::function<void(USERLOCAL_DATA&)> change;
        const char* stored;
    } cases[] = {
        {"user_nick", [](USERLOCAL_DATA& u) { u.user_nick = "Lady Wren"; }, "Lady Wren"},
        {"user_udid", [](USERLOCAL_DATA& u) { u.user_udid = "guest.ab12"; }, "guest.ab12"},
        {"user_affil", [](USERLOCAL_DATA& u) { u.user_affil = 4; }, "4"},
        {"user_bgm", [](USERLOCAL_DATA& u) { u.user_bgm = false; }, "0"},
        {"user_effect", [](USERLOCAL_DATA& u) { u.user_effect = false; }, "0"},
        {"user_push", [](USERLOCAL_DATA& u) { u.user_push = false; }, "0"},
        {"user_quality", [](USERLOCAL_DATA& u) { u.user_quality = false; }, "0"},
        {"user_voicelang", [](USERLOCAL_DATA& u) { u.user_voicelang = 7; }, "7"},
        {"user_voiceonoff", [](USERLOCAL_DATA& u) { u.user_voiceonoff = 0; }, "0"},
        {"user_tutor", [](USERLOCAL_DATA& u) { u.user_tutor = 6; }, "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Built inside the loop so that each case starts from a world of its own and not from the
        // changes of the case before.
        DatabaseWorld w;
        USERLOCAL_DATA expected = Row();
        c.change(expected);
        ASSERT_TRUE(g_pUserDB->UpdateUser(expected));
        EXPECT_EQ(Row(), expected);
        // Stored under the column of that name, not one of its neighbours.
        EXPECT_EQ(DatabaseWorld::querySQL(w.installedPath("zr_user.db2"),
                                          std::string("SELECT ") + c.column +
                                              " FROM tbq8_userdata WHERE user_sq = 1"),
                  c.stored);
    }
}

// 2 must read as on and -1 as off, so the flags follow "above zero" and not "not zero". The fields
// are bools in the row, so such values have to be stored with raw SQL.
TEST(UserDatabase, StoredFlagsAreOnOnlyAboveZero) {
    struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {2, true}, {0, false}, {-1, false}};
    DatabaseWorld w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string v = std::to_string(c.stored);
        DatabaseWorld::runSQL(w.installedPath("zr_user.db2"),
                              "UPDATE tbq8_userdata SET user_bgm = " + v + ", user_effect = " + v +
                                  ", user_push = " + v + ", user_quality = " + v);
        USERLOCAL_DATA row = Row();
        EXPECT_EQ(row.user_bgm, c.on);
        EXPECT_EQ(row.user_effect, c.on);
        EXPECT_EQ(row.user_push, c.on);
        EXPECT_EQ(row.user_quality, c.on);
    }
}

TEST(UserDatabase, KeyAndTutorialWritesTouchOnlyTheirColumns) {
    DatabaseWorld w;
    USERLOCAL_DATA start = Row();
    // Two settings are written first, so that a key or tutorial write that put back other values
    // would break the comparisons below.
    start.user_bgm = false;
    start.user_tutor = 2;
    ASSERT_TRUE(g_pUserDB->UpdateUser(start));

    std::string key = "guest.device-42";
    ASSERT_TRUE(g_pUserDB->UpdateUDID(key));
    EXPECT_EQ(g_pUserDB->GetUDID(), key);
    USERLOCAL_DATA expected = start;
    expected.user_udid = key;
    EXPECT_EQ(Row(), expected);

    // The arguments land in user_udid, user_nick and user_affil; user_tutor is not among them and
    // keeps the 2 from the start.
    ASSERT_TRUE(g_pUserDB->UpdateTutoUserInfo("fbook.77", "Brisa", 2));
    expected.user_udid = "fbook.77";
    expected.user_nick = "Brisa";
    expected.user_affil = 2;
    EXPECT_EQ(Row(), expected);
}

TEST(UserDatabase, TheSettingsRowIsRecreatedWithItsDefaultsWhenMissing) {
    DatabaseWorld w;
    std::string user = w.installedPath("zr_user.db2");
    // A stray row that is not row 1 does not count as the settings row.
    DatabaseWorld::runSQL(user,
                          "DELETE FROM tbq8_userdata; INSERT INTO tbq8_userdata (user_sq, user_nick) VALUES "
                          "(2, 'stray')");
    USERLOCAL_DATA untouched;
    untouched.user_nick = "untouched";
    // A failed read must leave the caller's row as it was, which the nickname set above shows.
    EXPECT_FALSE(g_pUserDB->GetUserInfo(untouched));
    EXPECT_EQ(untouched.user_nick, "untouched");
    EXPECT_EQ(g_pUserDB->GetUDID(), "");

    ASSERT_TRUE(g_pUserDB->VerifyUserTable());
    // The recreated row must equal a default-constructed USERLOCAL_DATA apart from user_sq, so a
    // default changed in the struct or in the table has to be changed in the other too.
    USERLOCAL_DATA expected;
    expected.user_sq = 1;
    EXPECT_EQ(Row(), expected);

    std::string key = "guest.after";
    DatabaseWorld::runSQL(user, "DELETE FROM tbq8_userdata");
    // A plain UPDATE would match no row here; the key can only be read back if the write also puts
    // row 1 in place.
    EXPECT_TRUE(g_pUserDB->UpdateUDID(key));
    EXPECT_EQ(g_pUserDB->GetUDID(), key);
}

TEST(UserDatabase, WritesFailAndLogWhenTheTableIsGone) {
    DatabaseWorld w;
    std::string path = w.writableDir() + "bare.db2";
    // A valid database without the user tables, so that OpenDB succeeds and the later calls fail
    // on the missing table.
    ASSERT_TRUE(DatabaseWorld::runSQL(path, "CREATE TABLE tbq8_version (ver_sq INTEGER, ver_major INTEGER)"));
    ZRSQLite db;
    ASSERT_EQ(db.OpenDB(path.c_str()), 1);
    // Has to exist before the failing calls, whose messages it is asked for below.
    zrtest::CapturedLog log;
    USERLOCAL_DATA row;
    std::string key = "k";
    EXPECT_FALSE(db.VerifyUserTable());
    EXPECT_FALSE(db.UpdateUser(row));
    EXPECT_FALSE(db.UpdateUDID(key));
    EXPECT_FALSE(db.UpdateTutoUserInfo("k", "n", 1));
    EXPECT_FALSE(db.GetUserInfo(row));
    EXPECT_FALSE(db.UpdateNotice(3));
    // The line is made of the method's name and SQLite's own message, so renaming a method or a
    // table changes what is expected here.
    EXPECT_TRUE(log.contains("Error:VerifyUserTable - no such table: tbq8_userdata"));
    EXPECT_TRUE(log.contains("Error:UpdateNotice - no such table: tbq8_notice_history"));
}

TEST(UserDatabase, ANoticeIsReadOnlyOnTheDayItWasMarked) {
    DatabaseWorld w;
    std::string user = w.installedPath("zr_user.db2");
    // Two separate questions: whether the notice has a row at all, and whether that row carries
    // today's date. A number never marked answers no to both.
    EXPECT_FALSE(g_pUserDB->NoticeExist(31));
    EXPECT_FALSE(g_pUserDB->IsNoticeRead(31));

    ASSERT_TRUE(g_pUserDB->UpdateNotice(31));
    EXPECT_TRUE(g_pUserDB->NoticeExist(31));
    EXPECT_TRUE(g_pUserDB->IsNoticeRead(31));
    EXPECT_FALSE(g_pUserDB->IsNoticeRead(32));

    // The next day: marked yesterday means unread today, but known.
    DatabaseWorld::runSQL(user,
                          "UPDATE tbq8_notice_history SET lastaccess = date('now', 'localtime', '-1 day')");
    EXPECT_FALSE(g_pUserDB->IsNoticeRead(31));
    EXPECT_TRUE(g_pUserDB->NoticeExist(31));

    ASSERT_TRUE(g_pUserDB->UpdateNotice(31));
    EXPECT_TRUE(g_pUserDB->IsNoticeRead(31));
    // Marking a known notice again must renew the date of its row and not add a second one.
    EXPECT_EQ(DatabaseWorld::querySQL(user, "SELECT count(*) FROM tbq8_notice_history WHERE notice_sq = 31"),
              "1");
}

TEST(UserDatabase, OpenDBRefusesWhatIsNotADatabase) {
    DatabaseWorld w;
    ZRSQLite db;
    // SQLite's plain open creates a missing file, so a result of 0 means that OpenDB refuses the
    // path instead of starting an empty database.
    EXPECT_EQ(db.OpenDB((w.writableDir() + "missing.db2").c_str()), 0);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.OpenDB(nullptr), 0);
    EXPECT_EQ(db.OpenDB(w.installedPath("zr_user.db2").c_str()), 1);
    // While a database is open the new path is not opened: the call reports 1 even for a file that
    // does not exist. Switching files takes a CloseDB first.
    EXPECT_EQ(db.OpenDB("/no/such/file"), 1); // already open
    db.CloseDB();
    EXPECT_FALSE(db.IsOpen());
    USERLOCAL_DATA row;
    // After CloseDB reads and writes report false, the same as for a missing table.
    EXPECT_FALSE(db.GetUserInfo(row));
    EXPECT_FALSE(db.UpdateUser(row));
    EXPECT_FALSE(db.UpdateNotice(1));
}

} // namespace
