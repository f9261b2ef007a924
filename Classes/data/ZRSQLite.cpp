// ZRSQLite: the handle, the statement cache, versions and display texts.

#include "data/ZRSQLite.h"

#include "data/ZRSQLiteQuery.h"
#include "gx/core/Log.h"

// Indexed by lang, which SetLang holds to 0 to 2.
const char* const szLangTab[3] = {"txt_jpn", "txt_kor", "txt_eng"};
const char* const szFriendTable[2] = {"tbq8_kakao_allfriend", "tbq8_kakao_appfriend"};

namespace {

// The Char family's buffers are reserved once so that the pointer they hand
// out stays where it is for any ordinary text.
constexpr size_t kTextBufferBytes = 16384;

std::string& TextBuffer(int which) {
    struct Buffers {
        std::string text[4];
        Buffers() {
            for (std::string& b : text)
                b.reserve(kTextBufferBytes);
        }
    };
    // Each Char getter has its own slot, so its pointer survives calls to the other getters but
    // shows new text after the next call to the same one.
    static Buffers buffers;
    return buffers.text[which];
}

bool IsStripped(char c) {
    return c == '"' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct SNSError {
    int code;
    int textID;
};
constexpr SNSError kSNSErrors[] = {
    {0, 3777},       {8, 7000200},    {10, 7000300},   {-9798, 7000400}, {-1000, 7000500},
    {-451, 7000700}, {-400, 7000800}, {-200, 7000900}, {-100, 7001000},  {-32, 7001100},
    {-31, 7001200},  {-17, 7001300},  {-16, 7001400},  {-15, 7001500},   {-14, 7001600},
    {-13, 7001700},  {-12, 7001800},  {-11, 7001900},  {-10, 7002000},
};
constexpr int kSNSErrorOther = 7000600;

} // namespace

ZRSQLite::ZRSQLite() = default;

ZRSQLite::~ZRSQLite() {
    CloseDB();
}

int ZRSQLite::OpenDB(const char* path) {
    // An open database stays as it is, even when another path is asked for.
    if (m_pDB)
        return 1;
    if (!path || !*path)
        return 0;
    // No create flag: a missing file is a failure, not a new empty database.
    if (sqlite3_open_v2(path, &m_pDB, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        CloseDB();
        return 0;
    }
    // SQLite opens lazily; a file that is not a database shows at the first read.
    char* error = nullptr;
    if (sqlite3_exec(m_pDB, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error) != SQLITE_OK) {
        gx::log("OpenDB: %s is not a database: %s", path, error ? error : "?");
        sqlite3_free(error);
        CloseDB();
        return 0;
    }
    // A statement meeting a lock retries for up to 2 seconds before it fails as busy.
    sqlite3_busy_timeout(m_pDB, 2000);
    return 1;
}

// Statements go first, because sqlite3_close refuses to close a connection that still has some.
// Every statement handed out earlier is invalid afterwards. Finalizing a null slot does nothing,
// so this also suits a half-opened or closed database.
void ZRSQLite::CloseDB() {
    for (auto& entry : m_stmts)
        sqlite3_finalize(entry.second);
    m_stmts.clear();
    for (sqlite3_stmt*& stmt : m_pTextStmt) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (m_pDB) {
        sqlite3_close(m_pDB);
        m_pDB = nullptr;
    }
}

void ZRSQLite::SetLang(int language) {
    if (language >= 0 && language <= 2)
        lang = language;
}

const char* ZRSQLite::LastError() const {
    return m_pDB ? sqlite3_errmsg(m_pDB) : "database not open";
}

// Prepares each SQL text once and keeps it until CloseDB. Callers with the same text share one
// statement, and the reset here ends a walk still in progress, so do not ask for a text again
// while reading its rows. The reset does not clear values bound before. The returned pointer
// belongs to the cache and must not be finalized by the caller.
sqlite3_stmt* ZRSQLite::Statement(const std::string& sql, const char* operation) {
    if (!m_pDB)
        return nullptr;
    auto it = m_stmts.find(sql);
    if (it != m_stmts.end()) {
        sqlite3_reset(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_pDB, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        gx::log("Error:%s - %s", operation, sqlite3_errmsg(m_pDB));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    m_stmts.emplace(sql, stmt);
    return stmt;
}

bool ZRSQLite::Write(ZRSQLiteQuery& query, const char* operation) {
    if (!query) {
        // With the database open, Statement has already logged why preparing failed; only the
        // closed case is still silent.
        if (!m_pDB)
            gx::log("Error:%s - %s", operation, LastError());
        return false;
    }
    if (query.done())
        return true;
    gx::log("Error:%s - %s", operation, sqlite3_errmsg(m_pDB));
    return false;
}

bool ZRSQLite::WriteRow(ZRSQLiteQuery& query, const char* operation) {
    // An UPDATE or DELETE that matches no row succeeds in Write but gives false here. The count is
    // read only after success, since a failed statement would leave that of an earlier one.
    return Write(query, operation) && sqlite3_changes(m_pDB) > 0;
}

int ZRSQLite::GetVersion(int& major) {
    ZRSQLiteQuery q(Statement("SELECT ver_major FROM tbq8_version WHERE ver_sq = 1", "GetVersion"));
    if (!q.row())
        return 0;
    major = q.columnInt(0);
    return 1;
}

std::vector<std::string> ZRSQLite::GetTableNames() {
    std::vector<std::string> names;
    ZRSQLiteQuery q(
        Statement("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", "GetTableNames"));
    while (q.row())
        names.push_back(q.columnText(0));
    return names;
}

std::vector<std::string> ZRSQLite::GetColumnNames(const std::string& table) {
    std::vector<std::string> names;
    ZRSQLiteQuery q(Statement("SELECT name FROM pragma_table_info(?1) ORDER BY cid", "GetColumnNames"));
    q.bind(1, table);
    while (q.row())
        names.push_back(q.columnText(0));
    return names;
}

std::string ZRSQLite::CheckPages() {
    if (!m_pDB)
        return "not open";
    // The argument 1 ends the check at the first problem, which becomes the answer; a sound
    // database gives an empty string.
    ZRSQLiteQuery q(Statement("PRAGMA quick_check(1)", "CheckPages"));
    if (!q)
        return LastError();
    if (!q.row())
        return sqlite3_errmsg(m_pDB);
    std::string answer = q.columnText(0);
    return answer == "ok" ? "" : answer;
}

// ---- display texts ----

bool ZRSQLite::ReadText(int id, std::string& out) {
    if (!m_pDB)
        return false;
    // A reference to the slot, so the prepare below fills the cache directly. Each language has
    // its own statement because a column name cannot be bound; changing the language just selects
    // another slot.
    sqlite3_stmt*& stmt = m_pTextStmt[lang];
    if (!stmt) {
        std::string sql =
            std::string("SELECT ") + szLangTab[lang] + " FROM tbq8_text WHERE txt_sq = ?1 LIMIT 1";
        if (sqlite3_prepare_v2(m_pDB, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            gx::log("Error:GetTextFromID - %s", sqlite3_errmsg(m_pDB));
            sqlite3_finalize(stmt);
            stmt = nullptr;
            return false;
        }
    }
    ZRSQLiteQuery q(stmt);
    q.bind(1, id);
    if (!q.row())
        return false;
    // The length is asked for after the text, so it fits the converted form. SQLite's pointer
    // lasts only until the statement moves on, so the text is copied out below. A NULL column
    // gives an empty text and still counts as found.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    size_t begin = 0;
    size_t end = text ? static_cast<size_t>(sqlite3_column_bytes(stmt, 0)) : 0;
    // Quotes and blanks go from both ends only; those inside the text stay.
    while (begin < end && IsStripped(text[begin]))
        ++begin;
    while (end > begin && IsStripped(text[end - 1]))
        --end;
    out.assign(text ? text + begin : "", end - begin);
    return true;
}

std::string ZRSQLite::GetTextFromID(int id) {
    std::string text;
    ReadText(id, text);
    return text;
}

int ZRSQLite::GetTextFromID(int id, std::string& out) {
    // When the id is missing, out keeps what it held.
    return ReadText(id, out) ? 1 : 0;
}

const char* ZRSQLite::TextChar(int id, std::string& buffer, LineFeeds mode) {
    // A missing id shows the fallback, never what an earlier call left here.
    if (!ReadText(id, buffer) && !ReadText(kFallbackTextID, buffer))
        buffer.clear();
    if (mode != LF_KEEP) {
        size_t out = 0;
        // Works in place, since out never passes i. The texts hold a line feed as a backslash and
        // an n: the four characters a\nb become three when expanded and two when removed. A
        // backslash at the very end is kept.
        for (size_t i = 0; i < buffer.size(); ++i) {
            if (buffer[i] == '\\' && i + 1 < buffer.size() && buffer[i + 1] == 'n') {
                if (mode == LF_EXPAND)
                    buffer[out++] = '\n';
                ++i;
                continue;
            }
            buffer[out++] = buffer[i];
        }
        buffer.resize(out);
    }
    return buffer.c_str();
}

const char* ZRSQLite::GetTextFromIDChar(int id) {
    return TextChar(id, TextBuffer(0), LF_KEEP);
}

const char* ZRSQLite::GetTextFromIDCharLF(int id) {
    return TextChar(id, TextBuffer(1), LF_EXPAND);
}

const char* ZRSQLite::GetTextFromIDCharRemoveLF(int id) {
    return TextChar(id, TextBuffer(2), LF_REMOVE);
}

const char* ZRSQLite::GetTextFromIDCharRemoveLFN(int id) {
    // Gives the same text as GetTextFromIDCharRemoveLF but from another buffer, so one result of
    // each can be used together.
    return TextChar(id, TextBuffer(3), LF_REMOVE);
}

bool ZRSQLite::FindSlang(const char* text) {
    if (!text)
        return false;
    // Compares the whole text with each entry; a sentence that merely contains a listed word is
    // not found.
    ZRSQLiteQuery q(Statement("SELECT 1 FROM tbq8_slang WHERE txt_slang = ?1 LIMIT 1", "FindSlang"));
    q.bind(1, std::string(text));
    return q.row();
}

std::string ZRSQLite::Kakao_GetError(int code) {
    // Stays in force for a code without an entry: -17 gives text 7001300, while 5 gives 7000600.
    int id = kSNSErrorOther;
    for (const SNSError& e : kSNSErrors)
        if (e.code == code)
            id = e.textID;
    std::string text;
    if (!ReadText(id, text))
        return "Unknown text";
    return text;
}
