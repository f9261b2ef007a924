/*
 * Points the database module at a test's temporary folder, installs the packaged databases there
 * and checks that all three are open. The static SQL helpers bypass the module and open a file by
 * path for a single call. CapturedLog is independent of this and gathers engine log lines through
 * the log sink.
 */
#include "DatabaseWorld.h"

#include "ZRUTIL.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRSQLite.h"
#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zrtest {

DatabaseWorld::DatabaseWorld(bool install) {
    // The folders and the search path are set before reinstall, which initialises the module from
    // them.
    ZRUTIL::g_sDBTargetDir = writableDir();
    ZRUTIL::g_sUserDBTargetDir = writableDir();
    gx::FileUtils::getInstance()->addSearchPath(packagedDir());
    if (install)
        reinstall();
}

DatabaseWorld::~DatabaseWorld() {
    // This runs before the base destructor, so the databases are closed by the time World deletes
    // their folder.
    ZRUTIL::FS_DeInitDatabase();
    ZRUTIL::g_sDBTargetDir.clear();
    ZRUTIL::g_sUserDBTargetDir.clear();
}

std::string DatabaseWorld::packagedDir() {
    return ZR_PACKAGED_DB_DIR;
}

std::string DatabaseWorld::installedPath(const std::string& name) const {
    return writableDir() + name;
}

void DatabaseWorld::reinstall() {
    ZRUTIL::FS_DeInitDatabase();
    ZRUTIL::FS_InitDatabase();
    if (!g_pDataDB || !g_pDataDB->IsOpen() || !g_pUserDB || !g_pUserDB->IsOpen() || !g_pPatchDB ||
        !g_pPatchDB->IsOpen())
        ADD_FAILURE() << "the databases did not install from " << packagedDir();
}

bool DatabaseWorld::runSQL(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    char* error = nullptr;
    if (ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed on " << path << ": " << (error ? error : "?") << "\n" << sql;
        ok = false;
    }
    // Freeing a null message does nothing, so the success path needs no check.
    sqlite3_free(error);
    // SQLite usually hands back a handle even when opening fails, so it is closed on every path.
    sqlite3_close(db);
    return ok;
}

std::string DatabaseWorld::querySQL(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // Bad SQL, no rows and a NULL first column all leave the value empty, so a caller cannot
        // tell them apart from an empty text.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The column text belongs to the statement, so it has been copied into value before this.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

CapturedLog::CapturedLog() {
    // The sink holds this object's address, which is why the destructor removes it and the class
    // cannot be copied.
    gx::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

CapturedLog::~CapturedLog() {
    gx::setLogSink(nullptr);
}

bool CapturedLog::contains(const std::string& part) const {
    // The text must lie within a single line; an empty part matches as soon as one line exists.
    for (const std::string& line : m_lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace zrtest
