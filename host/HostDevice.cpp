/*
 * Reads the "device" part of a scenario file and writes a player key into the app's user database.
 * The three scenario functions share deviceText, which opens and parses the file afresh on each
 * call. storeKey does not read the scenario: its caller passes the key, which is written exactly
 * as given, so a short form such as "guest" has to be expanded before that call.
 */
#include "HostDevice.h"

#include <cjson/cJSON.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace host {

namespace {

// Where the app keeps its files in its data folder.
constexpr const char* kAppFolder = "Qelmark/";
constexpr const char* kUserDatabase = "zr_user.db2";

// A text of the scenario's "device" part ("" when absent).
bool deviceText(const std::string& scenarioFile, const char* name, std::string& out, std::string& why) {
    // Cleared first, so a missing part, a missing name or a value that is not a string leaves ""
    // and still returns true.
    out.clear();
    std::ifstream in(scenarioFile, std::ios::binary);
    if (!in) {
        why = "cannot read " + scenarioFile;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    cJSON* root = cJSON_Parse(text.str().c_str());
    if (!root) {
        why = scenarioFile + " is not JSON";
        return false;
    }
    const cJSON* device = cJSON_GetObjectItemCaseSensitive(root, "device");
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(device, name);
    // Copied before cJSON_Delete, because valuestring belongs to the tree.
    if (cJSON_IsString(item) && item->valuestring)
        out = item->valuestring;
    cJSON_Delete(root);
    return true;
}

} // namespace

bool scenarioStoredKey(const std::string& scenarioFile, std::string& key, std::string& why) {
    return deviceText(scenarioFile, "stored_key", key, why);
}

bool scenarioFacebookToken(const std::string& scenarioFile, std::string& token, std::string& why) {
    return deviceText(scenarioFile, "facebook_token", token, why);
}

bool scenarioStoreAnswer(const std::string& scenarioFile, std::string& answer, std::string& why) {
    if (!deviceText(scenarioFile, "store", answer, why))
        return false;
    // An empty answer passes: it means the scenario names none, and the caller chooses.
    if (!answer.empty() && answer != "success" && answer != "cancel" && answer != "error") {
        why = scenarioFile + ": the device's store answers \"" + answer + "\" (success, cancel or error)";
        return false;
    }
    return true;
}

bool storeKey(const std::string& dataDir, const std::string& key, std::string& why) {
    std::string folder = dataDir;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    folder += kAppFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = folder + kUserDatabase;
#ifdef ZR_PACKAGED_DB_DIR
    // Copied only when no database is there, so a data folder kept between runs keeps its other
    // rows.
    if (!fs::exists(path, ec))
        fs::copy_file(std::string(ZR_PACKAGED_DB_DIR) + "/" + kUserDatabase, path, ec);
#endif
    if (ec) {
        why = "cannot install " + path + ": " + ec.message();
        return false;
    }
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a missing database is an error here and not a new file
    // without tables. Each later step runs only while ok holds.
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_exec(db, "INSERT OR IGNORE INTO tbq8_userdata (user_sq) VALUES (1)", nullptr, nullptr,
                            nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db, "UPDATE tbq8_userdata SET user_udid = ?1 WHERE user_sq = 1", -1, &stmt,
                                  nullptr) == SQLITE_OK;
    ok = ok && sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK;
    ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
    // The message is read before the handle is closed. A failed open can still leave a handle, so
    // both clean-up calls run on every path; they accept null.
    if (!ok)
        why = std::string("cannot write the settings row: ") + (db ? sqlite3_errmsg(db) : "no database");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

} // namespace host
