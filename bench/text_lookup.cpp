// Display-text lookups by id, warm, per call, against the floor: a bare
// prepared statement stepped on the same table (bind, step, read the text,
// reset) with nothing around it.

#include "data/ZRSQLite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 3000;
// The table holds ids 2000000 to 2002999, so any id outside that range has no row.
constexpr int kFirstID = 2000000;

// A text table like the packaged one, in a file of its own.
class TextFile {
public:
    // Builds the table once on disk. The process id in the name keeps parallel runs apart, and a
    // leftover file of that name is removed first because CREATE TABLE would fail on a table that
    // already exists.
    TextFile() {
        m_path =
            (std::filesystem::temp_directory_path() / ("zr_text_bench_" + std::to_string(getpid()) + ".db2"))
                .string();
        std::filesystem::remove(m_path);
        sqlite3* db = nullptr;
        sqlite3_open(m_path.c_str(), &db);
        // The transaction opened here stays open until the COMMIT below, so the 3000 inserts are
        // written together instead of each being its own commit.
        sqlite3_exec(
            db,
            "CREATE TABLE tbq8_text (txt_sq INTEGER PRIMARY KEY, txt_jpn TEXT, txt_kor TEXT, txt_eng TEXT);"
            "BEGIN;",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // ?2 stands in all three text columns, so one bind fills them alike and a row's text is
        // the same whichever language column is read.
        sqlite3_prepare_v2(db, "INSERT INTO tbq8_text VALUES (?1, ?2, ?2, ?2)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            std::string text = "A spear captain of the river valleys, number " + std::to_string(i) + ".";
            sqlite3_bind_int(insert, 1, kFirstID + i);
            sqlite3_bind_text(insert, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement must be reset before it takes new bindings.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~TextFile() { std::filesystem::remove(m_path); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The file is built on the first call, which the benchmarks make before their timed loops; it is
// then shared and deleted at exit.
const TextFile& File() {
    static TextFile file;
    return file;
}

// Ids in a scattered but repeatable order.
int NextID(int& i) {
    // 997 and 3000 share no factor, so every row is visited once before the order repeats. From 0
    // the index goes 997, 1994, 2991, then 3988 - 3000 = 988.
    i = (i + 997) % kRows;
    return kFirstID + i;
}

void BM_Floor_BareStatementStep(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT txt_eng FROM tbq8_text WHERE txt_sq = ?1 LIMIT 1", -1, &stmt, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, NextID(i));
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, 0));
        }
        // The text pointer is valid only until this reset, so the columns are read before it.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_GetTextFromIDChar(benchmark::State& state) {
    ZRSQLite db;
    db.OpenDB(File().path().c_str());
    db.SetLang(2);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.GetTextFromIDChar(NextID(i)));
}

void BM_GetTextFromIDCharLF(benchmark::State& state) {
    ZRSQLite db;
    db.OpenDB(File().path().c_str());
    db.SetLang(2);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.GetTextFromIDCharLF(NextID(i)));
}

void BM_GetTextFromIDIntoString(benchmark::State& state) {
    ZRSQLite db;
    db.OpenDB(File().path().c_str());
    db.SetLang(2);
    // Kept outside the loop so that the string's storage can be reused from call to call.
    std::string out;
    int i = 0;
    for (auto _ : state) {
        db.GetTextFromID(NextID(i), out);
        benchmark::DoNotOptimize(out.data());
    }
}

// Id 1 lies below kFirstID, so each call takes the path where no row is found.
void BM_GetTextFromIDMissing(benchmark::State& state) {
    ZRSQLite db;
    db.OpenDB(File().path().c_str());
    db.SetLang(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.GetTextFromIDChar(1));
}

} // namespace

BENCHMARK(BM_Floor_BareStatementStep);
BENCHMARK(BM_GetTextFromIDChar);
BENCHMARK(BM_GetTextFromIDCharLF);
BENCHMARK(BM_GetTextFromIDIntoString);
BENCHMARK(BM_GetTextFromIDMissing);
BENCHMARK_MAIN();
