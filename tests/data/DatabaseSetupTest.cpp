// Installing and upgrading the three local databases at start-up.

#include "DatabaseWorld.h"

#include "data/ZRDatabaseSetup.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "gx/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using zrtest::DatabaseWorld;

const char* const kNames[] = {"zr_user.db2", "zr_data.db2", "zr_patch.db2"};

// A folder of packaged copies that replaces the build's in the search paths,
// so that a test can ship "a newer release".
std::string MakePackage(DatabaseWorld& w) {
    // The trailing slash matters, since file names are appended directly to this string here and
    // in the tests.
    std::string dir = w.writableDir() + "package/";
    fs::create_directories(dir);
    // All three files are copied even when a test alters just one, because the new search path
    // replaces the old list and a start-up looks for each of them.
    for (const char* name : kNames)
        fs::copy_file(DatabaseWorld::packagedDir() + "/" + name, dir + name,
                      fs::copy_options::overwrite_existing);
    gx::FileUtils::getInstance()->setSearchPaths({dir});
    return dir;
}

// Works on a file by its path, so it can raise the version of a packaged copy or of an installed
// one.
void SetMajor(const std::string& path, int major) {
    DatabaseWorld::runSQL(path, "UPDATE tbq8_version SET ver_major = " + std::to_string(major) +
                                    " WHERE ver_sq = 1");
}

// The marker row is inserted only into the installed file. A copy from the package lacks it, so
// finding it proves that the installed file was kept.
bool HasMarker(const std::string& path) {
    return DatabaseWorld::querySQL(
               path, "SELECT txt_slang FROM tbq8_slang WHERE txt_slang = 'kept-marker'") == "kept-marker";
}

// Truncates first, so an empty string leaves a file of zero length and a short text leaves nothing
// of the old content behind it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Overwrites the first page of a table's tree with noise, as a torn write or
// a failing flash page would leave it; the file still opens.
void DamageTable(const std::string& path, const std::string& table) {
    // The page size is asked of the file itself, so the offset below stays right if the databases
    // are built with another size.
    const int page = std::stoi(DatabaseWorld::querySQL(path, "PRAGMA page_size"));
    const int root = std::stoi(
        DatabaseWorld::querySQL(path, "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'"));
    // Opening with both in and out keeps the existing content; out alone would empty the file, and
    // the damage would no longer be limited to one page.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // SQLite numbers pages from 1, hence the minus one: root page 5 with pages of 4096 bytes
    // starts at byte 16384.
    file.seekp(static_cast<std::streamoff>(root - 1) * page);
    std::string noise(static_cast<size_t>(page), '\0');
    // The pattern is the same on every run: 17, 148, 23 and so on. Its first byte, 17, is none of
    // SQLite's b-tree page types (2, 5, 10, 13), so the page can't pass for a valid one.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 131 + 17) & 0xff);
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

TEST(DatabaseSetup, FirstStartInstallsAllThreeWithTheDefaultSettingsRow) {
    // With false the world leaves the files uninstalled, so the FS_InitDatabase call below meets a
    // true first start.
    DatabaseWorld w(false);
    zrtest::CapturedLog log;
    ZRUTIL::FS_InitDatabase();

    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(w.installedPath(name)));
        EXPECT_FALSE(fs::exists(w.installedPath(name) + ".tmp"));
        EXPECT_TRUE(log.contains(std::string(name) + " not found. so copying"));
    }
    // The checks below go through these pointers, so the test must stop here if one is null.
    ASSERT_TRUE(g_pDataDB && g_pUserDB && g_pPatchDB);
    int version = 0;
    // Two different ones: the return value 1 means success, and the version itself comes back
    // through the argument.
    EXPECT_EQ(g_pDataDB->GetVersion(version), 1);
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(log.contains("Current DataDB("));

    USERLOCAL_DATA row;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
    // A default-constructed struct with user_sq 1 must equal the row in the packaged file. The
    // defaults live in both places, so changing one means changing the other.
    USERLOCAL_DATA expected;
    expected.user_sq = 1;
    EXPECT_EQ(row, expected);
    // A first start has no old settings to carry over, and that must not be logged as a failure.
    EXPECT_FALSE(log.contains("Failed to move user information"));
}

// One scenario for CopyToTempDB: setup alters the files, and the other fields say what must come
// back, whether the marker row survives and which piece of text the log must contain.
struct InstallCase {
    const char* what;
    // Prepares the installed zr_data.db2 (already installed and holding the
    // marker) and the package folder.
    std::function<void(const std::string& installed, const std::string& packaged)> setup;
    int result;
    bool markerKept;
    const char* logPart;
    // ver_major of the installed file afterwards.
    int version;
};

TEST(DatabaseSetup, CopyToTempDBKeepsReplacesOrMendsTheInstalledDataFile) {
    // Three rules are covered. A sound installed file is replaced only when the packaged major is
    // strictly higher. An unusable one is replaced even at equal versions. A missing or unreadable
    // package fails and leaves the installed file alone. The empty file gets as far as the version
    // check because SQLite opens a zero-length file as a database without tables.
    const InstallCase cases[] = {
        {"equal versions", [](const std::string&, const std::string&) {}, ZRUTIL::DB_COPY_KEPT, true,
         "DB: previous version=1, new version=1", 1},
        {"packaged major is higher", [](const std::string&, const std::string& p) { SetMajor(p, 2); },
         ZRUTIL::DB_COPY_REPLACED, false, "DB: previous version=1, new version=2", 2},
        {"installed major is higher", [](const std::string& i, const std::string&) { SetMajor(i, 5); },
         ZRUTIL::DB_COPY_KEPT, true, "DB: previous version=5, new version=1", 5},
        {"installed is not a database",
         [](const std::string& i, const std::string&) { WriteFile(i, std::string(4096, 'x')); },
         ZRUTIL::DB_COPY_REPLACED, false, "not a database", 1},
        {"installed is empty", [](const std::string& i, const std::string&) { WriteFile(i, ""); },
         ZRUTIL::DB_COPY_REPLACED, false, "no version row", 1},
        {"installed lacks a table",
         [](const std::string& i, const std::string&) { DatabaseWorld::runSQL(i, "DROP TABLE tbq8_magic"); },
         ZRUTIL::DB_COPY_REPLACED, false, "no table tbq8_magic", 1},
        {"installed has a damaged page",
         [](const std::string& i, const std::string&) { DamageTable(i, "tbq8_text"); },
         ZRUTIL::DB_COPY_REPLACED, false, "is unusable (damaged", 1},
        {"installed lacks a column the readers read",
         [](const std::string& i, const std::string&) {
             // Renaming keeps the table and its rows, so a check for tables alone would pass; only
             // a check of the columns can notice this.
             DatabaseWorld::runSQL(i, "ALTER TABLE tbq8_skill RENAME COLUMN skl_code TO skl_gone");
         },
         ZRUTIL::DB_COPY_REPLACED, false, "no column tbq8_skill.skl_code", 1},
        {"packaged copy is missing", [](const std::string&, const std::string& p) { fs::remove(p); },
         ZRUTIL::DB_COPY_FAILED, true, "can't find the packaged copy", 1},
        {"packaged copy is not a database",
         [](const std::string&, const std::string& p) { WriteFile(p, std::string(4096, 'y')); },
         ZRUTIL::DB_COPY_FAILED, true, "can't find user db.", 1},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so damage done in one can't reach the next.
        DatabaseWorld w;
        std::string installed = w.installedPath("zr_data.db2");
        // The globals must let go of the files before the steps below edit, overwrite or delete
        // them from outside.
        ZRUTIL::FS_DeInitDatabase();
        // The marker goes in before setup runs, because setup may leave a file that no longer
        // accepts SQL.
        DatabaseWorld::runSQL(installed, "INSERT INTO tbq8_slang (txt_slang) VALUES ('kept-marker')");
        std::string package = MakePackage(w);
        c.setup(installed, package + "zr_data.db2");

        // Capturing starts after the preparation, so the text looked for must come from
        // CopyToTempDB and not from the world's own installation.
        zrtest::CapturedLog log;
        EXPECT_EQ(ZRUTIL::CopyToTempDB("zr_data.db2"), c.result);
        EXPECT_TRUE(log.contains(c.logPart)) << c.logPart;
        EXPECT_FALSE(fs::exists(installed + ".tmp"));
        // Whatever happened, what is installed now opens and reads.
        ZRSQLite db;
        // Uses a connection of its own, since the globals were closed above.
        ASSERT_EQ(db.OpenDB(installed.c_str()), 1);
        int version = 0;
        EXPECT_EQ(db.GetVersion(version), 1);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(HasMarker(installed), c.markerKept);
    }
}

TEST(DatabaseSetup, AnUpgradeCarriesTheSettingsRowOver) {
    DatabaseWorld w;
    USERLOCAL_DATA mine;
    // The apostrophe is there on purpose: pasted unescaped into an SQL literal it would end the
    // string early, so the nick also tests the quoting on the way in and during the move.
    mine.user_nick = "Ser O'Neil";
    mine.user_udid = "guest.0123456789";
    mine.user_affil = 3;
    mine.user_bgm = false;
    mine.user_effect = false;
    mine.user_push = true;
    mine.user_quality = false;
    mine.user_voicelang = 0;
    mine.user_voiceonoff = 0;
    mine.user_tutor = 6;
    ASSERT_TRUE(g_pUserDB->UpdateUser(mine));
    // A row outside the settings table. The upgrade carries over the settings only, so this notice
    // is expected to be gone afterwards.
    ASSERT_TRUE(g_pUserDB->UpdateNotice(77));
    ZRUTIL::FS_DeInitDatabase();

    std::string package = MakePackage(w);
    // Only the user package gets a higher major, 2 against the installed 1, so this is the file
    // that the next start replaces.
    SetMajor(package + "zr_user.db2", 2);
    zrtest::CapturedLog log;
    ZRUTIL::FS_InitDatabase();

    int version = 0;
    ASSERT_EQ(g_pUserDB->GetVersion(version), 1);
    EXPECT_EQ(version, 2); // the new file is in place
    EXPECT_FALSE(g_pUserDB->NoticeExist(77));
    USERLOCAL_DATA row;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
    // user_sq was left at its default when the row was saved; the stored row has 1, so the
    // expected value is adjusted before comparing.
    mine.user_sq = 1;
    EXPECT_EQ(row, mine);
    EXPECT_FALSE(log.contains("Failed to move user information"));
}

TEST(DatabaseSetup, EqualVersionsKeepTheInstalledUserFileAndItsRows) {
    DatabaseWorld w;
    std::string key = "guest.kept";
    ASSERT_TRUE(g_pUserDB->UpdateUDID(key));
    // The notice is the real proof here. An upgrade would also preserve the key, which is in the
    // settings row, but would lose the notices, so finding this one shows that the file itself
    // stayed.
    ASSERT_TRUE(g_pUserDB->UpdateNotice(5));
    w.reinstall();
    EXPECT_EQ(g_pUserDB->GetUDID(), "guest.kept");
    EXPECT_TRUE(g_pUserDB->NoticeExist(5));
}

TEST(DatabaseSetup, ADamagedUserFileIsReplacedKeepingItsSettingsRow) {
    DatabaseWorld w;
    USERLOCAL_DATA mine;
    mine.user_nick = "Damaged";
    mine.user_udid = "guest.damaged";
    mine.user_tutor = 4;
    ASSERT_TRUE(g_pUserDB->UpdateUser(mine));
    for (int id = 1; id <= 50; ++id)
        ASSERT_TRUE(g_pUserDB->UpdateNotice(id));
    ZRUTIL::FS_DeInitDatabase();
    // Only the notice table is hit. The settings row lies in another table and can still be read,
    // which is what allows it to be rescued from a file that fails the page check.
    DamageTable(w.installedPath("zr_user.db2"), "tbq8_notice_history");

    zrtest::CapturedLog log;
    ZRUTIL::FS_InitDatabase();
    EXPECT_TRUE(log.contains("zr_user.db2 is unusable (damaged"));
    ASSERT_TRUE(g_pUserDB);
    // An empty string means that no fault was found in the new file's pages.
    EXPECT_EQ(g_pUserDB->CheckPages(), "");
    // Notice 7 was among the fifty written before the damage. The history isn't rescued, so it
    // must be unknown now.
    EXPECT_FALSE(g_pUserDB->NoticeExist(7));
    EXPECT_TRUE(g_pUserDB->UpdateNotice(7)); // usable again
    USERLOCAL_DATA row;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
    mine.user_sq = 1;
    EXPECT_EQ(row, mine);
}

TEST(DatabaseSetup, AnUnreadableUserFileIsReplacedAndGetsTheDefaults) {
    DatabaseWorld w;
    ZRUTIL::FS_DeInitDatabase();
    // Plain words have no SQLite header, so unlike in the test above not even the settings row can
    // be recovered, and the new file keeps its defaults.
    WriteFile(w.installedPath("zr_user.db2"), "not a database at all, just words");
    USERLOCAL_DATA none;
    // Checks first that reading the old settings reports failure, which is the condition that
    // leads to the defaults below.
    EXPECT_FALSE(ZRUTIL::_GetUserInfo(none));

    zrtest::CapturedLog log;
    ZRUTIL::FS_InitDatabase();
    EXPECT_TRUE(log.contains("is unusable"));
    USERLOCAL_DATA row;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
    USERLOCAL_DATA expected;
    expected.user_sq = 1;
    EXPECT_EQ(row, expected);
}

TEST(DatabaseSetup, SaveUDIDStoresTheGameDataKeyUnlessItIsEmpty) {
    DatabaseWorld w;
    ZRGameData* data = ZRGameData::GetInst();
    data->m_UserLocal.user_udid = "fbook.1000001";
    ZRUTIL::FS_SaveUDID();
    EXPECT_EQ(g_pUserDB->GetUDID(), "fbook.1000001");
    // An empty key in memory must not wipe the stored one, so the second save leaves the database
    // as it was.
    data->m_UserLocal.user_udid.clear();
    ZRUTIL::FS_SaveUDID();
    EXPECT_EQ(g_pUserDB->GetUDID(), "fbook.1000001");
    // The game data is shared by the whole process, so it is released to keep this key from later
    // tests. The checks above are EXPECT, which lets a failed one still reach this line.
    ZRGameData::Release();
}

TEST(DatabaseSetup, DeInitClosesAndClearsTheGlobals) {
    DatabaseWorld w;
    ZRUTIL::FS_DeInitDatabase();
    EXPECT_EQ(g_pDataDB, nullptr);
    EXPECT_EQ(g_pUserDB, nullptr);
    EXPECT_EQ(g_pPatchDB, nullptr);
    // Closed files can be replaced at once: nothing holds them.
    EXPECT_TRUE(fs::remove(w.installedPath("zr_data.db2")));
}

} // namespace
