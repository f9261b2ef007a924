#pragma once
// One open local database file and every query the module makes of it:
// display texts, the forbidden-word list, the settings row, the notice
// history, the patch list, the SNS friend cache and the static game tables.
//
// Ownership: the three process objects are created by ZRUTIL::FS_InitDatabase
// into g_pDataDB, g_pUserDB and g_pPatchDB and destroyed by FS_DeInitDatabase;
// temporary objects are owned by whoever makes them. Each object owns its
// handle and its prepared statements (prepared on first use, reused, freed by
// CloseDB).
//
// Threads: the data and user databases are used on the main thread only. The
// patch database is read on the main thread and later written by the patch
// worker, never both at once. The text buffers returned by the
// GetTextFromIDChar family are shared by all objects: one per operation, valid
// until the next call of the same operation, so copy what you keep.
//
// Every value from outside the module is bound; only the fixed table and
// column names below are part of the statement texts. Texts from here are
// never printf formats: pass them as "%s" arguments.

#include "data/AI_LEVEL.h"
#include "data/AI_SPEED.h"
#include "data/CARD_DATA.h"
#include "data/ITEM_DATA.h"
#include "data/MAGIC_DATA.h"
#include "data/PATCHFILE_DATA.h"
#include "data/SKILL_DATA.h"
#include "data/TALK_DATA.h"
#include "data/TEAMBONUS_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/USERLOCAL_DATA.h"
#include "social/SNSFRIEND_DATA.h"

#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class ZRSQLiteQuery;

class ZRSQLite {
public:
    // The two friend-cache tables (szFriendTable).
    enum KAKAO_FRD_TYPE {
        KAKAO_ALLFRIEND = 0,
        KAKAO_APPFRIEND = 1,
    };
    // Shown when no text exists for an id.
    static constexpr int kFallbackTextID = 3557;

    ZRSQLite();
    ~ZRSQLite();
    ZRSQLite(const ZRSQLite&) = delete;
    ZRSQLite& operator=(const ZRSQLite&) = delete;

    // Text column: 0 "txt_jpn", 1 "txt_kor", 2 "txt_eng" (szLangTab).
    int lang = 0;

    // 1 when open (also when it already was); 0 when the file is missing or
    // is not a database, and the object stays closed.
    int OpenDB(const char* path);
    void CloseDB();
    bool IsOpen() const { return m_pDB != nullptr; }
    // Accepts 0, 1 and 2; anything else leaves the language as it was.
    void SetLang(int language);
    // ver_major of the version row; 1 when found.
    int GetVersion(int& major);
    // Names of the file's tables (empty when closed or unreadable).
    std::vector<std::string> GetTableNames();
    // Names of a table's columns in order (empty when it has none or is unreadable).
    std::vector<std::string> GetColumnNames(const std::string& table);
    // "" when SQLite's quick check finds every page sound, else its first
    // complaint (or the error that stopped it).
    std::string CheckPages();

    // Texts, with double quotes and blanks stripped from both ends.
    std::string GetTextFromID(int id);              // "" when missing
    int GetTextFromID(int id, std::string& out);    // 1 when found; out untouched otherwise
    const char* GetTextFromIDChar(int id);          // missing: the text of kFallbackTextID, else ""
    const char* GetTextFromIDCharLF(int id);        // as Char, each backslash-n a line feed
    const char* GetTextFromIDCharRemoveLF(int id);  // as Char, each backslash-n removed
    const char* GetTextFromIDCharRemoveLFN(int id); // the same, with a buffer of its own
    bool FindSlang(const char* text);               // exact match with a forbidden word
    std::string Kakao_GetError(int code);           // message of an SNS error code

    // The settings row (user_sq 1) of the user database.
    bool GetUserInfo(USERLOCAL_DATA& info);
    bool VerifyUserTable();
    bool UpdateUser(USERLOCAL_DATA& info);
    bool UpdateUDID(std::string& key);
    bool UpdateTutoUserInfo(std::string key, std::string nick, int affil);
    std::string GetUDID();

    // Notice history: a notice is read on the local calendar day it was marked.
    bool IsNoticeRead(int id);
    bool NoticeExist(int id);
    bool UpdateNotice(int id);

    // Installed patch archives, keyed by bare file name.
    bool GetPatchList(std::vector<PATCHFILE_DATA>& list);
    bool FindPatchList(std::string& name);
    bool AddPatchList(PATCHFILE_DATA& file);
    bool UpdatePatchList(PATCHFILE_DATA& file);

    // SNS friend cache.
    bool Kakao_GetFriend(KAKAO_FRD_TYPE type, std::vector<SNSFRIEND_DATA>& list);
    bool Kakao_AddFriend(KAKAO_FRD_TYPE type, SNSFRIEND_DATA& data);
    bool Kakao_DeleteFriend(KAKAO_FRD_TYPE type, std::string& key);
    bool Kakao_DeleteAll(KAKAO_FRD_TYPE type);
    bool Kakao_UpdateFriend(KAKAO_FRD_TYPE type, SNSFRIEND_DATA* data);
    bool Kakao_UpdateTime(KAKAO_FRD_TYPE type, SNSFRIEND_DATA* data);
    bool Kakao_UpdateSaveImg(KAKAO_FRD_TYPE type, SNSFRIEND_DATA* data);

    // Static game tables. A reader that finds nothing leaves its output as it was.
    bool GetMagicData(int magic_no, MAGIC_DATA& out);
    bool GetSkillData(int skl_sq, SKILL_DATA& out);
    bool GetItemData(int itm_sq, ITEM_DATA& out);
    bool GetTreasureData(int trea_sq, TREASURE_DATA& out);
    // Every card by rarity (high first), affiliation, class, then card_sq.
    bool GetCardDataAll(std::vector<CARD_DATA>& list);
    // The row bonus_sq, or every row by bonus_sq when bonus_sq is below 1.
    bool GetTeamBonusData(std::vector<TEAMBONUS_DATA>& list, int bonus_sq);
    bool GetAiLevel(int ai_level_sq, AI_LEVEL& out);
    bool GetAiSpeed(int ai_speed_sq, AI_SPEED& out);
    bool GetTalkData(std::string group, std::vector<TALK_DATA>& list);

    // SQLite's message for the last failure on this handle.
    const char* LastError() const;

private:
    // The prepared statement for `sql`, reset and ready to bind; null when the
    // object is closed or the statement cannot be prepared (logged with
    // `operation` and SQLite's message).
    sqlite3_stmt* Statement(const std::string& sql, const char* operation);
    // Runs a bound write to its end; logs "Error:%s - %s" when it fails.
    bool Write(ZRSQLiteQuery& query, const char* operation);
    // The same for an update of one keyed row: false also when no row had the key.
    bool WriteRow(ZRSQLiteQuery& query, const char* operation);
    // Reads the stripped text of `id` in the current language into `out`;
    // false (out untouched) when there is no row.
    bool ReadText(int id, std::string& out);
    // The Char family: the text or the fallback in `buffer`, line feeds as asked.
    enum LineFeeds { LF_KEEP, LF_EXPAND, LF_REMOVE };
    const char* TextChar(int id, std::string& buffer, LineFeeds mode);
    static const char* FriendTable(KAKAO_FRD_TYPE type);

    sqlite3* m_pDB = nullptr;
    std::map<std::string, sqlite3_stmt*> m_stmts;
    // The text lookup by language, kept apart from the map: it is the hot path.
    sqlite3_stmt* m_pTextStmt[3] = {nullptr, nullptr, nullptr};
};

// Column names of the languages, indexed by ZRSQLite::lang.
extern const char* const szLangTab[3];
// The friend-cache tables, indexed by ZRSQLite::KAKAO_FRD_TYPE.
extern const char* const szFriendTable[2];

// The process databases (see ZRUTIL::FS_InitDatabase).
extern ZRSQLite* g_pDataDB;
extern ZRSQLite* g_pUserDB;
extern ZRSQLite* g_pPatchDB;
