/*
 * Reads one display text by id from the packaged game database and returns the forms in which a
 * label may show it. Each call opens the database read-only and closes it again, and any failure
 * gives an empty list.
 */
#include "HostTexts.h"

#include <sqlite3.h>

namespace host {

namespace {

std::string stripped(const std::string& s) {
    const char* junk = "\" \t\r\n";
    size_t a = s.find_first_not_of(junk);
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(junk);
    return s.substr(a, b - a + 1);
}

std::string expanded(std::string s) {
    // Replaces the two characters backslash and n by one line break.
    for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1))
        s.replace(at, 2, "\n");
    return s;
}

} // namespace

std::string packagedTextDatabase() {
#ifdef ZR_PACKAGED_DB_DIR
    return std::string(ZR_PACKAGED_DB_DIR) + "/zr_data.db2";
#else
    return "";
#endif
}

std::vector<std::string> textForms(int id, const std::string& database) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT txt_eng FROM tbq8_text WHERE txt_sq = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_int(stmt, 1, id);
        // The text pointer is null for an SQL NULL, which must not reach std::string.
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            std::string text = stripped(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (!text.empty()) {
                out.push_back(text);
                out.push_back(expanded(text));
            }
        }
    }
    // The statement goes first, since sqlite3_close refuses while one is open; finalizing null
    // after a failed prepare does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

} // namespace host
