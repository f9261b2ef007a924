// ZRSQLite: the list of installed patch archives.

#include "data/ZRSQLite.h"

#include "data/ZRSQLiteQuery.h"

namespace {

// The file-name part of a path or URL.
std::string BareName(const std::string& file) {
    // Only the forward slash separates: "a/b/x.zip" has its last slash at 3 and gives "x.zip". A
    // name that ends in a slash gives "".
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Cuts from the first to the last non-blank character: for " a.zip\n" b is 1 and e is 5, so 5
// characters remain. All-blank text must return early, since substr would throw on npos.
std::string TrimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

// Replaces the list's content, and false means it ended up empty, whether through no rows or a
// failed read.
bool ZRSQLite::GetPatchList(std::vector<PATCHFILE_DATA>& list) {
    list.clear();
    ZRSQLiteQuery q(
        Statement("SELECT file_sq, file_name, file_ver, file_size FROM tbq8_patchlist ORDER BY file_sq",
                  "GetPatchList"));
    while (q.row()) {
        PATCHFILE_DATA file;
        file.index = q.columnInt(0);
        file.file = TrimBlanks(q.columnText(1));
        file.ver = q.columnInt(2);
        file.size = q.columnInt(3);
        file.update = false;
        list.push_back(file);
    }
    return !list.empty();
}

// Compares the name exactly as given. Unlike the two writes below it does not cut off a path, so
// pass the bare file name.
bool ZRSQLite::FindPatchList(std::string& name) {
    ZRSQLiteQuery q(Statement("SELECT 1 FROM tbq8_patchlist WHERE file_name = ?1 LIMIT 1", "FindPatchList"));
    q.bind(1, name);
    return q.row();
}

bool ZRSQLite::AddPatchList(PATCHFILE_DATA& file) {
    ZRSQLiteQuery q(Statement(
        "INSERT INTO tbq8_patchlist (file_name, file_ver, file_size) VALUES (?1, ?2, ?3)", "AddPatchList"));
    q.bind(1, BareName(file.file)).bind(2, file.ver).bind(3, file.size);
    return Write(q, "AddPatchList");
}

// False when the archive is not listed yet; such a file needs AddPatchList instead.
bool ZRSQLite::UpdatePatchList(PATCHFILE_DATA& file) {
    ZRSQLiteQuery q(Statement("UPDATE tbq8_patchlist SET file_ver = ?1, file_size = ?2 WHERE file_name = ?3",
                              "UpdatePatchList"));
    q.bind(1, file.ver).bind(2, file.size).bind(3, BareName(file.file));
    return WriteRow(q, "UpdatePatchList");
}
