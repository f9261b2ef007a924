/*
 * Brings each packaged database to a temporary file beside its install path, compares it with the
 * installed file, and then moves it into place or deletes it. FS_InitDatabase drives this for all
 * three files: it reads the settings row first, installs, opens the global connections, and writes
 * the row back if the user file is new or replaced. That order matters, because a replacement
 * discards the old row and an open connection would hold the file being replaced.
 */
#include "data/ZRDatabaseSetup.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

ZRSQLite* g_pDataDB = nullptr;
ZRSQLite* g_pUserDB = nullptr;
ZRSQLite* g_pPatchDB = nullptr;

namespace ZRUTIL {

namespace {

namespace fs = std::filesystem;

const char* const kUserDB = "zr_user.db2";
const char* const kDataDB = "zr_data.db2";
const char* const kPatchDB = "zr_patch.db2";

std::string Folder(const std::string& name) {
    std::string dir = name == kUserDB ? g_sUserDBTargetDir : g_sDBTargetDir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// The error_code overload does not throw; a path that cannot be examined counts as absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Readable(const std::string& path) {
    return std::ifstream(path, std::ios::binary).is_open();
}

// SQLite's side files belong to the file they were written for; left beside
// a replaced file they would be replayed into it.
void RemoveSideFiles(const std::string& path) {
    // Errors are ignored on purpose here: a side file that does not exist is the normal case.
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        fs::remove(path + suffix, ec);
}

// Moves `from` over `to` in one step.
bool MoveOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Side files go before the rename, so the new file never stands beside the old one's journal.
    RemoveSideFiles(to);
    fs::rename(from, to, ec);
    if (ec) {
        gx::log("DB: can't move %s to %s: %s", from.c_str(), to.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// Why an installed file cannot be kept whatever its version; "" when it can.
// The readers need sound pages and every table and column of the packaged
// copy (a file missing one would fail each lookup of it from then on).
std::string Unusable(ZRSQLite& installed, bool opened, ZRSQLite& packaged) {
    if (!opened)
        return "not a database";
    std::string damage = installed.CheckPages();
    if (!damage.empty())
        return "damaged: " + damage;
    int version = 0;
    if (!installed.GetVersion(version))
        return "no version row";
    std::vector<std::string> have = installed.GetTableNames();
    for (const std::string& table : packaged.GetTableNames()) {
        if (std::find(have.begin(), have.end(), table) == have.end())
            return "no table " + table;
        std::vector<std::string> columns = installed.GetColumnNames(table);
        for (const std::string& column : packaged.GetColumnNames(table))
            if (std::find(columns.begin(), columns.end(), column) == columns.end())
                return "no column " + table + "." + column;
    }
    return "";
}

// The object is created even when opening fails, so the pointer is non-null afterwards and a
// second call returns at once.
void OpenGlobal(ZRSQLite*& db, const char* name, const char* label) {
    if (db)
        return;
    db = new ZRSQLite();
    std::string path = DBInstallPath(name);
    int version = 0;
    if (!db->OpenDB(path.c_str()))
        gx::log("Current %s(%s): can't open", label, path.c_str());
    db->GetVersion(version);
    gx::log("Current %s(%s): Version=%d", label, path.c_str(), version);
}

} // namespace

std::string DBInstallPath(const std::string& name) {
    return Folder(name) + name;
}

int CopyToTempDB(std::string name) {
    std::string folder = Folder(name);
    std::error_code ec;
    if (!folder.empty())
        fs::create_directories(folder, ec);
    // With an empty folder name nothing is created and ec stays clear, so the relative path is
    // used as it is.
    if (ec) {
        gx::log("DB: can't create %s: %s", folder.c_str(), ec.message().c_str());
        return DB_COPY_FAILED;
    }
    std::string installedPath = folder + name;
    // Being in the same folder as the installed file lets the final step be a plain rename rather
    // than a copy.
    std::string tempPath = installedPath + ".tmp";

    std::string packagedPath = gx::FileUtils::getInstance()->fullPathForFilename(name);
    if (packagedPath.empty()) {
        gx::log("%s: can't find the packaged copy.", name.c_str());
        return DB_COPY_FAILED;
    }
    fs::copy_file(packagedPath, tempPath, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        gx::log("DB: can't copy %s to %s: %s", packagedPath.c_str(), tempPath.c_str(), ec.message().c_str());
        fs::remove(tempPath, ec);
        return DB_COPY_FAILED;
    }

    // Stays failed until a branch below has proved otherwise.
    int result = DB_COPY_FAILED;
    if (Exists(installedPath) && !Readable(installedPath)) {
        // Not ours to judge: it stays as it is.
        gx::log("DB: can't read the installed %s", installedPath.c_str());
    } else if (Exists(installedPath)) {
        bool replace = false;
        {
            ZRSQLite packaged;
            ZRSQLite installed;
            int newVersion = 0;
            int oldVersion = 0;
            // If the packaged copy cannot be opened there is nothing to compare with, so replace
            // stays false and the installed file is kept.
            if (!packaged.OpenDB(tempPath.c_str())) {
                gx::log("%s: can't find user db.", tempPath.c_str());
            } else {
                packaged.GetVersion(newVersion);
                bool opened = installed.OpenDB(installedPath.c_str()) != 0;
                std::string why = Unusable(installed, opened, packaged);
                if (why.empty())
                    installed.GetVersion(oldVersion);
                if (!why.empty()) {
                    gx::log("DB: installed %s is unusable (%s); replacing it with the packaged copy",
                            installedPath.c_str(), why.c_str());
                    replace = true;
                } else {
                    gx::log("DB: previous version=%d, new version=%d", oldVersion, newVersion);
                    // Strictly lower: installed 3 against packaged 4 is replaced, while 4 against
                    // 4 or 5 against 4 is kept.
                    replace = oldVersion < newVersion;
                }
                result = replace ? DB_COPY_REPLACED : DB_COPY_KEPT;
            }
        } // both closed before the file is touched
        if (replace && !MoveOver(tempPath, installedPath))
            result = DB_COPY_FAILED;
    } else {
        if (MoveOver(tempPath, installedPath)) {
            gx::log("%s not found. so copying %s to %s", installedPath.c_str(), packagedPath.c_str(),
                    installedPath.c_str());
            result = DB_COPY_NEW;
        }
    }
    // After a successful move the temporary name is already gone and this does nothing; otherwise
    // it clears away the unused copy.
    fs::remove(tempPath, ec);
    return result;
}

bool _GetUserInfo(USERLOCAL_DATA& info) {
    std::string path = DBInstallPath(kUserDB);
    if (!Exists(path))
        return false;
    ZRSQLite db;
    return db.OpenDB(path.c_str()) && db.GetUserInfo(info);
}

void FS_InitDatabase() {
    USERLOCAL_DATA user; // the defaults, unless the installed file has a row
    // Must come before CopyToTempDB, which may replace the file holding this row. The result is
    // not needed, because a missing file simply leaves the defaults to be written below.
    _GetUserInfo(user);

    int userResult = CopyToTempDB(kUserDB);
    CopyToTempDB(kDataDB);
    CopyToTempDB(kPatchDB);

    OpenGlobal(g_pUserDB, kUserDB, "UserDB");
    OpenGlobal(g_pDataDB, kDataDB, "DataDB");
    OpenGlobal(g_pPatchDB, kPatchDB, "PatchDB");

    // A kept file still holds its own row, so only a freshly installed one needs the write.
    if (userResult == DB_COPY_NEW || userResult == DB_COPY_REPLACED) {
        if (!g_pUserDB->UpdateUser(user))
            gx::log("Failed to move user information into new db.");
    }
}

// Resetting each pointer matters as much as the delete: OpenGlobal skips a non-null pointer, so a
// later FS_InitDatabase could not reopen the files.
void FS_DeInitDatabase() {
    delete g_pDataDB;
    g_pDataDB = nullptr;
    delete g_pUserDB;
    g_pUserDB = nullptr;
    delete g_pPatchDB;
    g_pPatchDB = nullptr;
}

void FS_SaveUDID() {
    if (!g_pGameData || !g_pUserDB)
        return;
    std::string key = g_pGameData->m_UserLocal.user_udid;
    if (!key.empty())
        g_pUserDB->UpdateUDID(key);
}

} // namespace ZRUTIL
