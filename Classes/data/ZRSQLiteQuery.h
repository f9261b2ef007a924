#pragma once
// One use of a cached prepared statement of ZRSQLite: binds values, steps,
// reads columns, and resets the statement when it goes out of scope so that
// no read stays open between calls. Lives on the stack of one ZRSQLite call;
// same thread as its ZRSQLite.

#include <sqlite3.h>

#include <string>

class ZRSQLiteQuery {
public:
    explicit ZRSQLiteQuery(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~ZRSQLiteQuery() {
        if (m_stmt)
            sqlite3_reset(m_stmt);
    }
    ZRSQLiteQuery(const ZRSQLiteQuery&) = delete;
    ZRSQLiteQuery& operator=(const ZRSQLiteQuery&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

    // Parameters count from 1. Texts are copied by SQLite.
    ZRSQLiteQuery& bind(int i, int value) {
        if (m_stmt)
            sqlite3_bind_int(m_stmt, i, value);
        return *this;
    }
    ZRSQLiteQuery& bind(int i, const std::string& value) {
        if (m_stmt)
            sqlite3_bind_text(m_stmt, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }

    // True while a row is there.
    bool row() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    // True when a statement without rows ran to its end.
    bool done() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_DONE; }

    int columns() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }
    int columnInt(int c) const { return sqlite3_column_int(m_stmt, c); }
    double columnDouble(int c) const { return sqlite3_column_double(m_stmt, c); }
    float columnFloat(int c) const { return static_cast<float>(sqlite3_column_double(m_stmt, c)); }
    // NULL reads as "".
    std::string columnText(int c) const {
        const unsigned char* text = sqlite3_column_text(m_stmt, c);
        if (!text)
            return std::string();
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(m_stmt, c)));
    }

private:
    sqlite3_stmt* m_stmt;
};
