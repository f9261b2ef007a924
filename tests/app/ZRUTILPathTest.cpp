/*
 * Checks how a resource kind, the current language and a name become a path, which names are
 * refused, how the folder globals are set up at start, and the basic file operations. The folders
 * and the cookie file path are process-wide globals, and the language sits in the shared game
 * data. The fixture therefore saves the globals before each test and afterwards puts them back,
 * releases the game data and uninstalls the platform object. Path tests use made-up folders, while
 * the set-up and file tests work on disk below the world's writable folder.
 */
#include "World.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "platform/ZRPlatform.h"

#include "gx/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Keeps the folder globals of one test from leaking into the next.
class Folders : public ::testing::Test {
protected:
    // TearDown reads these back by index, so a global added here needs the same place in the list
    // there.
    void SetUp() override {
        saved = {
            ZRUTIL::g_sReadDir,     ZRUTIL::g_sWriteDir,  ZRUTIL::g_sDBTargetDir,  ZRUTIL::g_sUserDBTargetDir,
            ZRUTIL::g_sDownloadDir, ZRUTIL::g_sSNSPicDir, ZRUTIL::g_sSNSAppPicDir, sCookieFile};
    }
    void TearDown() override {
        ZRUTIL::g_sReadDir = saved[0];
        ZRUTIL::g_sWriteDir = saved[1];
        ZRUTIL::g_sDBTargetDir = saved[2];
        ZRUTIL::g_sUserDBTargetDir = saved[3];
        ZRUTIL::g_sDownloadDir = saved[4];
        ZRUTIL::g_sSNSPicDir = saved[5];
        ZRUTIL::g_sSNSAppPicDir = saved[6];
        sCookieFile = saved[7];
        ZRGameData::Release();
        // Tests install platform objects that live on their own stack, so the global pointer must
        // not outlast them.
        ZRPlatform::Set(nullptr);
    }
    // The empty read folder makes the read kinds relative: kind 11 with "button 003" gives
    // "all/button 003.png", while the write kinds start with "/w/".
    void useFolders() {
        ZRUTIL::g_sWriteDir = "/w/";
        ZRUTIL::g_sReadDir = "";
        ZRUTIL::g_sSNSPicDir = "/w/profile/";
        ZRUTIL::g_sSNSAppPicDir = "/w/profileApp/";
    }

    zrtest::World world;
    std::vector<std::string> saved;
};

// One call of GetResDir and its result; an empty path means that the kind or the language has no
// folder.
struct ResCase {
    int kind;
    int language;
    const char* name;
    const char* path;
};

// Most kinds put a fixed folder before the name and an extension after it, and some add a suffix
// too: kind 2 turns "c001" into "/w/p_card2_tn/c001_tn.dat". Kinds 14, 17 and 18 expect the
// extension in the name. Kinds 12, 14 and 21 choose the folder by language, 0 to 3 being jap, kor,
// eng and tha, and give an empty path for the other languages tried.
TEST_F(Folders, EveryResourceKindAndLanguageFolder) {
    useFolders();
    const ResCase cases[] = {
        {0, 1, "p_battle/common/stars.png", "/w/p_battle/common/stars.png"},
        {0, 1, "", "/w/"},
        {1, 1, "c001", "/w/p_card2/c001.dat"},
        {2, 1, "c001", "/w/p_card2_tn/c001_tn.dat"},
        {3, 1, "c001", "/w/p_card2_vtn/c001_vtn.dat"},
        {4, 1, "icon_gift_03", "/w/p_gift/icon_gift_03.png"},
        {5, 1, "trea_none", "/w/p_equipment/trea_none.png"},
        {6, 1, "mat_none", "/w/p_material/mat_none.png"},
        {7, 1, "town1", "/w/p_town/town1.png"},
        {8, 1, "town1", "/w/p_town_thumb/s/town1.png"},
        {9, 1, "town1", "/w/p_town_thumb/m/town1.png"},
        {10, 1, "town1", "/w/p_town_thumb/l/town1.png"},
        {11, 1, "button 003", "all/button 003.png"},
        {12, 0, "btn", "/w/p_jap/btn.png"},
        {12, 1, "btn", "/w/p_kor/btn.png"},
        {12, 2, "btn", "/w/p_eng/btn.png"},
        {12, 3, "btn", "/w/p_tha/btn.png"},
        {12, 1, "banner/ev01", "/w/p_kor/banner/ev01.png"},
        {12, 5, "btn", ""},
        {12, -1, "btn", ""},
        {13, 1, "k1", "/w/p_kakao/k1.png"},
        {14, 0, "ev.jpg", "/w/p_jap/banner/ev.jpg"},
        {14, 1, "ev.jpg", "/w/p_kor/banner/ev.jpg"},
        {14, 2, "ev.jpg", "/w/p_eng/banner/ev.jpg"},
        {14, 3, "ev.jpg", "/w/p_tha/banner/ev.jpg"},
        {14, 4, "ev.jpg", ""},
        {15, 1, "tuto1", "/w/p_tuto/tuto1.txt"},
        {16, 1, "k1", "/w/download_kakao/k1.png"},
        {17, 1, "1234.jpg", "/w/profile/1234.jpg"},
        {18, 1, "5678.png", "/w/profileApp/5678.png"},
        {19, 1, "nicon_004", "login/nicon_004.png"},
        {20, 1, "body_003", "etc/body_003.png"},
        {21, 0, "logo", "title_jap/logo.png"},
        {21, 1, "logo", "title_kor/logo.png"},
        {21, 2, "logo", "title_eng/logo.png"},
        {21, 3, "logo", "title_tha/logo.png"},
        {21, 7, "logo", ""},
        {22, 1, "etc/credit.txt", "etc/credit.txt"},
        {23, 1, "etc/EULA.txt", "etc/EULA.txt"},
        {24, 1, "x", ""},
        {25, 1, "x", ""},
        {26, 1, "fire", "/w/p_particle/fire.plist"},
        {27, 1, "potion", "/w/p_item/potion.png"},
        {28, 1, "x", ""},
        {-1, 1, "x", ""},
    };
    for (const ResCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " language " << c.language << " " << c.name);
        // GetResDir takes no language argument, so it has to be set in the game data before the
        // calls.
        ZRGameData::GetInst()->m_eLanguage = c.language;
        EXPECT_EQ(ZRUTIL::GetResDir(c.kind, c.name), c.path);
        // The overload for std::string must agree with the one for a C string.
        EXPECT_EQ(ZRUTIL::GetResDir(c.kind, std::string(c.name)), c.path);
    }
}

TEST_F(Folders, ReadKindsFollowTheReadFolder) {
    useFolders();
    // Only the read kinds, here 11 and 22, move to the new folder; kind 1 stays under the write
    // folder.
    ZRUTIL::g_sReadDir = "/r/";
    EXPECT_EQ(ZRUTIL::GetResDir(11, "bg_001"), "/r/all/bg_001.png");
    EXPECT_EQ(ZRUTIL::GetResDir(22, "x.db2"), "/r/x.db2");
    // A null name counts as an empty one, and the extension is still added.
    EXPECT_EQ(ZRUTIL::GetResDir(1, nullptr), "/w/p_card2/.dat");
}

// Refused are parent and current folder steps, a leading slash, backslashes and control characters
// such as a newline or 0x7f. How much is allowed depends on the kind: 12 accepts "banner/ev01" in
// the table above but not "banner/..", while 17 takes a bare file name and refuses even
// "sub/1234.jpg".
TEST_F(Folders, NamesThatWouldLeaveTheirFolderAreRefused) {
    useFolders();
    struct {
        int kind;
        const char* name;
    } refused[] = {
        {0, "../zrcookie.txt"}, {0, "p_battle/../../x"},
        {0, "/etc/passwd"},     {1, "..\\c001"},
        {1, "c001\n"},          {4, "./gift"},
        {12, "banner/.."},      {17, "sub/1234.jpg"},
        {17, "../1234.jpg"},    {18, ".."},
        {11, "a\x7f"},          {14, "/ev.jpg"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " [" << r.name << "]");
        EXPECT_EQ(ZRUTIL::GetResDir(r.kind, r.name), "");
    }
    EXPECT_TRUE(ZRUTIL::IsSafeFileName("c001_tn.dat"));
    EXPECT_FALSE(ZRUTIL::IsSafeFileName("p_card2/c001.dat"));
    EXPECT_TRUE(ZRUTIL::IsSafeRelativePath("p_card2/c001.dat"));
    // Dots matter only when they make up a whole segment, so "..a", "b..c" and "...x" pass.
    EXPECT_TRUE(ZRUTIL::IsSafeRelativePath("..a/b..c/...x"));
    EXPECT_FALSE(ZRUTIL::IsSafeRelativePath(""));
}

// A platform object that offers a given folder as external storage. It only records the folders it
// is told to delete and reports success, so nothing leaves the disk.
class ExternalStorage : public ZRPlatform {
public:
    explicit ExternalStorage(std::string dir) : dir(std::move(dir)) {}
    bool cppGetExternalStorage(std::string& out) override {
        out = dir;
        return true;
    }
    bool cppDeleteDirectory(const std::string& path) override {
        deleted.push_back(path);
        return true;
    }
    std::string dir;
    std::vector<std::string> deleted;
};

TEST_F(Folders, InitFromTheJavaSideFolder) {
    const std::string expected = world.writableDir() + "ext/Qelmark/";
    // With or without the closing slash the folder must come out the same, with exactly one slash
    // before the part that is added.
    for (std::string given : {world.writableDir() + "ext", world.writableDir() + "ext/"}) {
        SCOPED_TRACE(given);
        ExternalStorage storage(given);
        ZRPlatform::Set(&storage);
        EXPECT_EQ(ZRUTIL::FS_InitZRPath(), 1);
        // The storage ends with this pass of the loop, so it is uninstalled first.
        ZRPlatform::Set(nullptr);
        EXPECT_TRUE(fs::is_directory(world.writableDir() + "ext"));
        EXPECT_EQ(ZRUTIL::g_sReadDir, "");
        EXPECT_EQ(ZRUTIL::g_sWriteDir, expected);
        EXPECT_EQ(ZRUTIL::g_sDBTargetDir, expected);
        EXPECT_EQ(ZRUTIL::g_sUserDBTargetDir, expected);
        EXPECT_EQ(ZRUTIL::g_sDownloadDir, expected + "download/");
        EXPECT_EQ(ZRUTIL::g_sSNSPicDir, expected + "profile/");
        EXPECT_EQ(ZRUTIL::g_sSNSAppPicDir, expected + "profileApp/");
        EXPECT_EQ(sCookieFile, expected + "zrcookie.txt");
    }
}

TEST_F(Folders, InitWithoutJavaSideFolderUsesTheEngineWritableFolder) {
    // The test installs no storage, so the engine's writable folder is the base.
    EXPECT_EQ(ZRUTIL::FS_InitZRPath(), 1);
    EXPECT_EQ(ZRUTIL::g_sWriteDir, world.writableDir() + "Qelmark/");
    EXPECT_EQ(sCookieFile, world.writableDir() + "Qelmark/zrcookie.txt");

    // With no folder anywhere nothing points at the root folder.
    gx::FileUtils::getInstance()->setWritablePath("");
    // The result 0 tells the caller that there was no base folder, yet the globals are still
    // filled. They become relative paths, without the leading slash that would place them at the
    // root.
    EXPECT_EQ(ZRUTIL::FS_InitZRPath(), 0);
    EXPECT_EQ(ZRUTIL::g_sWriteDir, "Qelmark/");
    EXPECT_EQ(ZRUTIL::g_sDownloadDir, "Qelmark/download/");
}

TEST_F(Folders, FileAndFolderOperations) {
    const std::string dir = world.writableDir();
    ZRUTIL::FS_CreateDirectory(dir + "made/");
    EXPECT_TRUE(fs::is_directory(dir + "made"));

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // copy below reads it.
    std::ofstream(dir + "made/a.txt") << "abc";
    EXPECT_TRUE(ZRUTIL::FS_FileExist(dir + "made/a.txt"));
    EXPECT_FALSE(ZRUTIL::FS_FileExist(dir + "made/missing.txt"));
    EXPECT_TRUE(ZRUTIL::FS_CopyFile(dir + "made/a.txt", dir + "made/b.txt"));
    std::ifstream copied(dir + "made/b.txt");
    std::string text;
    copied >> text;
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(ZRUTIL::FS_CopyFile(dir + "made/missing.txt", dir + "made/c.txt"));
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(fs::exists(dir + "made/c.txt"));

    ZRUTIL::FS_Delete(dir + "made/a.txt");
    EXPECT_FALSE(fs::exists(dir + "made/a.txt"));

    ExternalStorage storage(dir);
    ZRPlatform::Set(&storage);
    // Deleting a folder is handed to the platform object, with the closing slash cut off: "made/"
    // arrives as "made".
    ZRUTIL::FS_DeleteDirectory(dir + "made/");
    ZRPlatform::Set(nullptr);
    EXPECT_EQ(storage.deleted, std::vector<std::string>{dir + "made"});
}

} // namespace
