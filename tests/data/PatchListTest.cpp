// The list of installed patch archives.

#include "DatabaseWorld.h"

#include "data/ZRSQLite.h"

#include <gtest/gtest.h>

namespace {

using zrtest::DatabaseWorld;

// Checks the stored list of patch archives: adding, finding, updating and reading back. Archive()
// builds a record as it is handed to the writers, Stored() the same record as the reader returns
// it, so whole lists can be compared. The writers cut an address down to its file name, and that
// name identifies the row from then on.
PATCHFILE_DATA Archive(const std::string& file, int ver, int size) {
    PATCHFILE_DATA p;
    p.file = file;
    p.ver = ver;
    p.size = size;
    p.update = true;
    return p;
}

// Differs from Archive() in two members: the row number given by the table, and the update flag,
// which reads back as false.
PATCHFILE_DATA Stored(int index, const std::string& file, int ver, int size) {
    PATCHFILE_DATA p = Archive(file, ver, size);
    p.index = index;
    p.update = false;
    return p;
}

TEST(PatchList, ArchivesAreRecordedByFileNameAndReadInOrder) {
    DatabaseWorld w;
    // The left-over entry shows that GetPatchList empties the list first, even when it finds
    // nothing and returns false.
    std::vector<PATCHFILE_DATA> list = {Archive("left over", 1, 1)};
    EXPECT_FALSE(g_pPatchDB->GetPatchList(list));
    EXPECT_TRUE(list.empty());

    PATCHFILE_DATA a = Archive("http://127.0.0.1:8080/patch/res_001.zip", 3, 1200);
    PATCHFILE_DATA b = Archive("res_002.zip", 1, 55);
    ASSERT_TRUE(g_pPatchDB->AddPatchList(a));
    ASSERT_TRUE(g_pPatchDB->AddPatchList(b));
    std::string name = "res_001.zip";
    EXPECT_TRUE(g_pPatchDB->FindPatchList(name));
    std::string url = a.file;
    // The look-up compares with the stored name and does not shorten its argument, so the full
    // address is not found.
    EXPECT_FALSE(g_pPatchDB->FindPatchList(url));

    ASSERT_TRUE(g_pPatchDB->GetPatchList(list));
    std::vector<PATCHFILE_DATA> expected = {Stored(1, "res_001.zip", 3, 1200),
                                            Stored(2, "res_002.zip", 1, 55)};
    EXPECT_EQ(list, expected);
}

TEST(PatchList, AnUpdateChangesVersionAndSizeOfThatFileOnly) {
    DatabaseWorld w;
    PATCHFILE_DATA a = Archive("http://host/p/res_001.zip", 3, 1200);
    PATCHFILE_DATA b = Archive("res_002.zip", 1, 55);
    ASSERT_TRUE(g_pPatchDB->AddPatchList(a));
    ASSERT_TRUE(g_pPatchDB->AddPatchList(b));

    // Another host but the same file name, so it hits the first row.
    PATCHFILE_DATA newer = Archive("http://other/p/res_001.zip", 4, 1500);
    ASSERT_TRUE(g_pPatchDB->UpdatePatchList(newer));
    PATCHFILE_DATA unknown = Archive("res_999.zip", 9, 9);
    // An unknown file is not inserted; the list below still has two rows.
    EXPECT_FALSE(g_pPatchDB->UpdatePatchList(unknown));

    std::vector<PATCHFILE_DATA> list;
    ASSERT_TRUE(g_pPatchDB->GetPatchList(list));
    std::vector<PATCHFILE_DATA> expected = {Stored(1, "res_001.zip", 4, 1500),
                                            Stored(2, "res_002.zip", 1, 55)};
    EXPECT_EQ(list, expected);
}

TEST(PatchList, StoredNamesLoseTheirBlanks) {
    DatabaseWorld w;
    DatabaseWorld::runSQL(w.installedPath("zr_patch.db2"),
                          "INSERT INTO tbq8_patchlist (file_sq, file_name, file_ver, file_size) VALUES "
                          "(7, '  res_010.zip \t', 2, 10), (3, 'res_003.zip', 1, 30)");
    std::vector<PATCHFILE_DATA> list;
    ASSERT_TRUE(g_pPatchDB->GetPatchList(list));
    // Row 7 was inserted first, yet 3 comes first: the order follows the row number. Spaces and
    // the tab are trimmed from both ends.
    std::vector<PATCHFILE_DATA> expected = {Stored(3, "res_003.zip", 1, 30), Stored(7, "res_010.zip", 2, 10)};
    EXPECT_EQ(list, expected);
}

TEST(PatchList, AFailedWriteIsLoggedAndReported) {
    DatabaseWorld w;
    DatabaseWorld::runSQL(w.installedPath("zr_patch.db2"), "DROP TABLE tbq8_patchlist");
    // Opened after the table was dropped, so opening works and only the writes fail.
    ZRSQLite db;
    ASSERT_EQ(db.OpenDB(w.installedPath("zr_patch.db2").c_str()), 1);
    zrtest::CapturedLog log;
    PATCHFILE_DATA a = Archive("res_001.zip", 1, 1);
    EXPECT_FALSE(db.AddPatchList(a));
    EXPECT_FALSE(db.UpdatePatchList(a));
    EXPECT_TRUE(log.contains("Error:AddPatchList - no such table: tbq8_patchlist"));
    EXPECT_TRUE(log.contains("Error:UpdatePatchList - no such table: tbq8_patchlist"));
}

} // namespace
