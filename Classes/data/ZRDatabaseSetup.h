#pragma once
// Installing, upgrading, opening and closing the three local databases.
// FS_InitDatabase runs once at application start, after the folder globals of
// ZRUTIL are set, and creates g_pDataDB, g_pUserDB and g_pPatchDB;
// FS_DeInitDatabase destroys them at shutdown. Main thread only.
//
// The packaged copies are found through the engine's file lookup (search
// paths). An installed copy is replaced by the packaged one when the packaged
// ver_major is higher, or when the installed file is unusable: not a
// database, damaged pages (SQLite's quick check), no version row, or a table
// or column of the packaged copy missing. The settings row of the user
// database is carried over a replacement whenever it can still be read.

#include "data/USERLOCAL_DATA.h"

#include <string>

namespace ZRUTIL {

// Results of CopyToTempDB.
enum {
    DB_COPY_FAILED = 0,
    DB_COPY_KEPT = 1,
    DB_COPY_NEW = 2,
    DB_COPY_REPLACED = 3,
};

void FS_InitDatabase();
// Installs or upgrades one file ("zr_user.db2", "zr_data.db2", "zr_patch.db2").
int CopyToTempDB(std::string name);
// The settings row of the installed user file; false when it cannot be read.
bool _GetUserInfo(USERLOCAL_DATA& info);
void FS_DeInitDatabase();
// Stores the game-data object's player key in the user database when it is not empty.
void FS_SaveUDID();

// Where a database file is installed: the user folder for "zr_user.db2", the
// data folder for the others.
std::string DBInstallPath(const std::string& name);

} // namespace ZRUTIL
