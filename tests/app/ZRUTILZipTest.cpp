/*
 * Runs ZRUTIL::ExtractZip on real archives that makeZip writes into the writable folder of a
 * zrtest::World, then compares the return code and the resulting file tree. The codes expected are
 * 1 for success, -1 for an archive or argument that cannot be used, -3 for a refused entry, -5 for
 * a link in the way and -6 for damaged data. The failure tests also look at what is left on disk,
 * since entries written before the failing one remain.
 */
#include "World.h"

#include "ZRUTIL.h"

#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A name ending in "/" stands for a folder, and for a link the data holds the path it points to.
struct Entry {
    std::string name;
    std::string data;
    unsigned long mode = 0; // Unix mode for the external attributes; 0: none
};

// Writes a real archive with minizip; stored (level 0) or deflated.
bool makeZip(const std::string& path, const std::vector<Entry>& entries, int level = Z_DEFAULT_COMPRESSION) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        // Archives with Unix attributes keep the file mode in the upper 16 bits, which is how
        // S_IFLNK marks an entry as a link.
        info.external_fa = e.mode << 16;
        // Stored data appears byte for byte in the archive; the damage test needs this to find its
        // payload there.
        int method = level == 0 ? 0 : Z_DEFLATED;
        if (zipOpenNewFileInZip(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level) !=
            ZIP_OK)
            return false;
        if (!e.data.empty() &&
            zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) != ZIP_OK)
            return false;
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every path below dir, relative, sorted.
std::vector<std::string> listTree(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With an error code instead of an exception, a folder that does not exist gives the end
    // iterator and so an empty list.
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        out.push_back(fs::relative(it->path(), dir).string());
    // Directory order is unspecified, so the lists can only be compared once sorted.
    std::sort(out.begin(), out.end());
    return out;
}

// GoogleTest builds a new fixture object for each test, and with it a new World. The file names
// are appended directly, so writableDir() has to end in a separator.
class Extract : public ::testing::Test {
protected:
    std::string zip() const { return world.writableDir() + "a.zip"; }
    std::string target() const { return world.writableDir() + "out"; }
    zrtest::World world;
};

TEST_F(Extract, NestedFoldersWithoutFolderEntries) {
    // i * 7 alone would repeat every 256 bytes; the slowly growing i / 251 shifts the pattern, so
    // a lost or repeated block changes the comparison.
    std::string big(120000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 251);
    // Apart from "empty/" no folder has an entry of its own, so the others must be made from the
    // file names, including the one written with a backslash.
    ASSERT_TRUE(makeZip(zip(), {{"top.txt", "top"},
                                {"p_card2/c001.dat", big},
                                {"p_town_thumb/s/town1.png", "s"},
                                {"empty/", ""},
                                {"p_tuto\\tuto1.txt", "tuto"},
                                {"zero.bin", ""}}));
    ASSERT_EQ(ZRUTIL::ExtractZip(zip().c_str(), (target() + "/").c_str()), 1);
    EXPECT_EQ(readFile(target() + "/top.txt"), "top");
    EXPECT_EQ(readFile(target() + "/p_card2/c001.dat"), big);
    EXPECT_EQ(readFile(target() + "/p_town_thumb/s/town1.png"), "s");
    EXPECT_EQ(readFile(target() + "/p_tuto/tuto1.txt"), "tuto");
    EXPECT_TRUE(fs::is_regular_file(target() + "/zero.bin"));
    EXPECT_TRUE(fs::is_directory(target() + "/empty"));
    // No temporary file is left behind.
    EXPECT_EQ(listTree(target()),
              (std::vector<std::string>{"empty", "p_card2", "p_card2/c001.dat", "p_town_thumb",
                                        "p_town_thumb/s", "p_town_thumb/s/town1.png", "p_tuto",
                                        "p_tuto/tuto1.txt", "top.txt", "zero.bin"}));
}

TEST_F(Extract, NewerArchiveReplacesFilesAndMakesDeepTargetFolder) {
    const std::string deep = target() + "/a/b";
    ASSERT_TRUE(makeZip(zip(), {{"x.txt", "old"}}));
    ASSERT_EQ(ZRUTIL::ExtractZip(zip().c_str(), deep.c_str()), 1);
    // makeZip starts the archive afresh, so the second extraction meets only an x.txt that already
    // exists in the target.
    ASSERT_TRUE(makeZip(zip(), {{"x.txt", "new"}}));
    ASSERT_EQ(ZRUTIL::ExtractZip(zip().c_str(), deep.c_str()), 1);
    EXPECT_EQ(readFile(deep + "/x.txt"), "new");
}

TEST_F(Extract, EmptyArchive) {
    ASSERT_TRUE(makeZip(zip(), {}));
    EXPECT_EQ(ZRUTIL::ExtractZip(zip().c_str(), target().c_str()), 1);
    EXPECT_TRUE(fs::is_directory(target()));
    EXPECT_TRUE(listTree(target()).empty());
}

TEST_F(Extract, ArchivesThatCannotBeOpened) {
    // The bytes begin like a local file header, but there is no central directory for the archive
    // to be opened by.
    std::ofstream(zip(), std::ios::binary) << "PK\x03\x04 this is not an archive at all";
    EXPECT_EQ(ZRUTIL::ExtractZip(zip().c_str(), target().c_str()), -1);
    EXPECT_EQ(ZRUTIL::ExtractZip((world.writableDir() + "missing.zip").c_str(), target().c_str()), -1);
    EXPECT_EQ(ZRUTIL::ExtractZip(nullptr, target().c_str()), -1);
    EXPECT_EQ(ZRUTIL::ExtractZip(zip().c_str(), ""), -1);

    // Cut before its central directory.
    ASSERT_TRUE(makeZip(zip(), {{"a.txt", std::string(5000, 'a')}}));
    std::string whole = readFile(zip());
    // The central directory stands at the end, so half the file loses it, although the header of
    // a.txt is still there.
    std::ofstream(zip(), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    EXPECT_EQ(ZRUTIL::ExtractZip(zip().c_str(), target().c_str()), -1);
    EXPECT_FALSE(fs::exists(target() + "/a.txt"));
}

TEST_F(Extract, DamagedEntryLeavesNoPartialFile) {
    const std::string payload(3000, 'q');
    ASSERT_TRUE(makeZip(zip(), {{"good.txt", "fine"}, {"bad.txt", payload}}, 0));
    std::string bytes = readFile(zip());
    size_t at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // One changed byte leaves the sizes and the directory intact, so the fault shows only in the
    // checksum once the entry's data has been read.
    bytes[at + 1000] = 'X';
    std::ofstream(zip(), std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_EQ(ZRUTIL::ExtractZip(zip().c_str(), target().c_str()), -6);
    EXPECT_EQ(listTree(target()), std::vector<std::string>{"good.txt"});
}

TEST_F(Extract, EntriesOutsideTheTargetAreRefused) {
    const std::string outside = world.writableDir() + "escaped.txt";
    struct {
        const char* what;
        // "sub/../../escaped.txt" goes down one folder and up two, so it ends beside the target
        // even though it begins inside.
        Entry bad;
    } cases[] = {
        {"parent", {"../escaped.txt", "x"}},
        {"parent deeper", {"sub/../../escaped.txt", "x"}},
        {"parent backslash", {"..\\escaped.txt", "x"}},
        {"parent folder", {"../escaped.txt/", ""}},
        {"absolute", {outside, "x"}},
        {"root", {"/abs", "x"}},
        {"link", {"escaped.txt", "../escaped.txt", S_IFLNK | 0777}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty target proves that first.txt comes from this row's archive.
        fs::remove_all(target());
        ASSERT_TRUE(makeZip(zip(), {{"first.txt", "1"}, c.bad, {"after.txt", "2"}}));
        EXPECT_EQ(ZRUTIL::ExtractZip(zip().c_str(), target().c_str()), -3);
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_FALSE(fs::exists("/abs"));
        // symlink_status looks at the link itself; a plain exists would follow it and report a
        // link to a missing file as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(target() + "/escaped.txt")));
        // What came before stays; nothing after the refused entry is written.
        EXPECT_EQ(listTree(target()), std::vector<std::string>{"first.txt"});
        EXPECT_EQ(listTree(world.writableDir()), (std::vector<std::string>{"a.zip", "out", "out/first.txt"}));
    }
}

TEST_F(Extract, LinkAlreadyInTheTargetIsNotFollowed) {
    const std::string elsewhere = world.writableDir() + "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(target());
    // The entry's name stays inside the target; it is the link on disk that would carry the file
    // to the other folder.
    fs::create_directory_symlink(elsewhere, target() + "/p_card2");
    ASSERT_TRUE(makeZip(zip(), {{"p_card2/c001.dat", "x"}}));
    EXPECT_EQ(ZRUTIL::ExtractZip(zip().c_str(), target().c_str()), -5);
    EXPECT_TRUE(listTree(elsewhere).empty());
}

} // namespace
