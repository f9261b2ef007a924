// The patch check: what patch.ini and the patch list make of the start-up.

#include "PatchWorld.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRSQLite.h"
#include "network/ZRPatch.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::PatchWorld;

// A description: the [Service] lines, then [Files] with the entries given.
std::string ini(const std::string& service, const std::vector<std::string>& files = {},
                const std::string& fileCount = "") {
    // FileCount follows the number of entries unless a text is given, which lets a case announce
    // fewer entries than it lists.
    std::string text = "[Service]\nServerVer=7\n" + service + "\n[Files]\nFileCount=" +
                       (fileCount.empty() ? std::to_string(files.size()) : fileCount) + "\n";
    // An empty entry leaves a gap in the numbering: {"a", "", "c"} writes File001 and File003
    // under FileCount=3.
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i].empty())
            text += ZRUTIL::Format("File%03d", static_cast<int>(i + 1)) + "=" + files[i] + "\n";
    return text;
}

// A ConVer value is a server number and a flag around the dot: 0.1 is server 0 with flag 1, 1.1 is
// server 1 with flag 1. Flag 1 leads to the primary domain and flag 0 to the secondary.
const char* kOpen = "AppVer=4.1\nConVer1=0.1\nConVer2=1.1\nServiceCode=1\nServiceMsg=\nServiceMsg2=\n";

// Unchanged stands for a check that ends before it picks a server, so that g_strDomain keeps the
// marker set in the loop.
enum class Domain { Primary, Secondary, Unchanged };

struct Installed {
    const char* name;
    int ver;
};

// Each case runs one full check against a fresh server and compares the result code, the chosen
// domain and what is left to fetch. A description that cannot be had or used gives PATCH_NETWORK
// with nothing counted. Maintenance also stops before counting, unless this is a test client. A
// newer AppVer stops after counting but before the domain is picked.
TEST(ZRPatch, TheCheckAnswersFromPatchIniAndThePatchList) {
    // It has no ConVer keys, which is why the test client that is let through ends up on the
    // secondary domain.
    const char* kMaintenance =
        "AppVer=4.1\nServiceCode=0\nServiceMsg=Closed for upkeep\nServiceMsg2=Back at 9\n";
    struct Case {
        const char* name;
        // An error page with status 200 is a complete transfer, so that case fails on its content
        // and not on the network.
        std::string text; // "" serves no patch.ini at all
        std::vector<Fault> faults;
        bool testClient;
        // Rows put into the patch table before the check. An entry is dropped only when its
        // version equals the recorded one: version 3 against a recorded 3 is skipped, 3 against 2
        // is fetched again.
        std::vector<Installed> installed;
        int result;
        // The pair whose number equals g_nConnectServer decides, and ConVer2 wins when both match:
        // 0.1 with 0.0 gives the secondary domain. Missing or empty values also give the secondary
        // one, while 2.1 with 3.1 matches nothing and gives the primary.
        Domain domain;
        // Archives left to fetch. Missing numbers, entries beyond FileCount, empty names and names
        // with a folder part do not count: of "../a.zip", "sub/b.zip", "c.zip" and an empty name
        // only c.zip remains.
        int count;
        // Two archives of 26214400 bytes make 52428800, which is still PATCH_DOWNLOAD; one byte
        // more is PATCH_BIGDATA. Two of 2000000000 make 4000000000, too much for a 32-bit int, so
        // the sum has to be 64 bits wide. A missing or negative size adds 0.
        int64_t total;
    } cases[] = {
        {"no archives", ini(kOpen), {}, false, {}, PATCH_READY, Domain::Primary, 0, 0},
        {"total exactly at the limit",
         ini(kOpen, {"a.zip,1,26214400", "b.zip,1,26214400"}),
         {},
         false,
         {},
         PATCH_DOWNLOAD,
         Domain::Primary,
         2,
         52428800},
        {"total one byte above",
         ini(kOpen, {"a.zip,1,26214400", "b.zip,1,26214401"}),
         {},
         false,
         {},
         PATCH_BIGDATA,
         Domain::Primary,
         2,
         52428801},
        {"totals beyond the int range",
         ini(kOpen, {"a.zip,1,2000000000", "b.zip,1,2000000000"}),
         {},
         false,
         {},
         PATCH_BIGDATA,
         Domain::Primary,
         2,
         4000000000},
        {"archives without a size are still fetched",
         ini(kOpen, {"a.zip,1", "b.zip,1,-5"}),
         {},
         false,
         {},
         PATCH_DOWNLOAD,
         Domain::Primary,
         2,
         0},
        {"AppVer 4.1 is this client",
         ini("AppVer=4.1\nServiceCode=1\nConVer1=0.1\nConVer2=1.1\n", {"a.zip,1,10"}),
         {},
         false,
         {},
         PATCH_DOWNLOAD,
         Domain::Primary,
         1,
         10},
        {"AppVer 4.2 wants a newer one",
         ini("AppVer=4.2\nServiceCode=1\nConVer1=0.1\n", {"a.zip,1,10"}),
         {},
         false,
         {},
         PATCH_NEWVERSION,
         Domain::Unchanged,
         1,
         10},
        {"maintenance",
         ini(kMaintenance, {"a.zip,1,10"}),
         {},
         false,
         {},
         PATCH_INSPECTION,
         Domain::Unchanged,
         0,
         0},
        {"maintenance passes a test client",
         ini(kMaintenance, {"a.zip,1,10"}),
         {},
         true,
         {},
         PATCH_DOWNLOAD,
         Domain::Secondary,
         1,
         10},
        {"no patch.ini", "", {}, false, {}, PATCH_NETWORK, Domain::Unchanged, 0, 0},
        {"patch.ini answers 404",
         ini(kOpen),
         {Fault::httpStatus(404, ini(kOpen))},
         false,
         {},
         PATCH_NETWORK,
         Domain::Unchanged,
         0,
         0},
        {"patch.ini cut short",
         ini(kOpen, {"a.zip,1,10"}),
         {Fault::cutBody(20)},
         false,
         {},
         PATCH_NETWORK,
         Domain::Unchanged,
         0,
         0},
        {"connection dropped",
         ini(kOpen),
         {Fault::drop()},
         false,
         {},
         PATCH_NETWORK,
         Domain::Unchanged,
         0,
         0},
        {"an error page with status 200",
         ini(kOpen),
         {Fault::notJson()},
         false,
         {},
         PATCH_NETWORK,
         Domain::Unchanged,
         0,
         0},
        {"ConVer 0.1 and 1.1",
         ini("AppVer=4.1\nServiceCode=1\nConVer1=0.1\nConVer2=1.1\n"),
         {},
         false,
         {},
         PATCH_READY,
         Domain::Primary,
         0,
         0},
        {"ConVer 0.0",
         ini("AppVer=4.1\nServiceCode=1\nConVer1=0.0\n"),
         {},
         false,
         {},
         PATCH_READY,
         Domain::Secondary,
         0,
         0},
        {"no ConVer keys",
         ini("AppVer=4.1\nServiceCode=1\n"),
         {},
         false,
         {},
         PATCH_READY,
         Domain::Secondary,
         0,
         0},
        {"empty ConVer values",
         ini("AppVer=4.1\nServiceCode=1\nConVer1=\nConVer2=\n"),
         {},
         false,
         {},
         PATCH_READY,
         Domain::Secondary,
         0,
         0},
        {"no ConVer id matches",
         ini("AppVer=4.1\nServiceCode=1\nConVer1=2.1\nConVer2=3.1\n"),
         {},
         false,
         {},
         PATCH_READY,
         Domain::Primary,
         0,
         0},
        {"both ids match: ConVer2 decides (0)",
         ini("AppVer=4.1\nServiceCode=1\nConVer1=0.1\nConVer2=0.0\n"),
         {},
         false,
         {},
         PATCH_READY,
         Domain::Secondary,
         0,
         0},
        {"both ids match: ConVer2 decides (1)",
         ini("AppVer=4.1\nServiceCode=1\nConVer1=0.0\nConVer2=0.1\n"),
         {},
         false,
         {},
         PATCH_READY,
         Domain::Primary,
         0,
         0},
        {"installed at the same version is skipped",
         ini(kOpen, {"a.zip,3,10", "b.zip,1,20"}),
         {},
         false,
         {{"a.zip", 3}},
         PATCH_DOWNLOAD,
         Domain::Primary,
         1,
         20},
        {"installed at another version is fetched again",
         ini(kOpen, {"a.zip,3,10", "b.zip,1,20"}),
         {},
         false,
         {{"a.zip", 2}, {"b.zip", 1}},
         PATCH_DOWNLOAD,
         Domain::Primary,
         1,
         10},
        {"everything installed",
         ini(kOpen, {"a.zip,3,10"}),
         {},
         false,
         {{"a.zip", 3}},
         PATCH_READY,
         Domain::Primary,
         0,
         0},
        {"File002 missing of three",
         ini(kOpen, {"a.zip,1,10", "", "c.zip,1,30"}),
         {},
         false,
         {},
         PATCH_DOWNLOAD,
         Domain::Primary,
         2,
         40},
        {"entries beyond FileCount are not read",
         ini(kOpen, {"a.zip,1,10", "b.zip,1,20"}, "1"),
         {},
         false,
         {},
         PATCH_DOWNLOAD,
         Domain::Primary,
         1,
         10},
        {"names that would leave the download folder are refused",
         ini(kOpen, {"../a.zip,1,10", "sub/b.zip,1,20", "c.zip,1,30", ",1,40"}),
         {},
         false,
         {},
         PATCH_DOWNLOAD,
         Domain::Primary,
         1,
         30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PatchWorld w;
        // Assigned in every pass, so the one test-client case does not carry over into the cases
        // after it.
        g_bTestClient = k.testClient;
        if (!k.text.empty())
            w.servePatchFile("patch.ini", k.text);
        for (const Fault& f : k.faults)
            w.server().injectFault(PatchWorld::patchPath("patch.ini"), f);
        for (const Installed& i : k.installed) {
            // The table knows an archive by its bare name, while the patcher's own list holds full
            // URLs; the check has to match the two.
            PATCHFILE_DATA row;
            row.file = i.name;
            row.ver = i.ver;
            ASSERT_TRUE(g_pPatchDB->AddPatchList(row));
        }
        // A marker that no case would choose by itself, so an untouched domain can be told from
        // one that was set.
        g_strDomain = "http://unchanged.invalid";
        ZRPatch::Create();
        // Filled beforehand, so the maintenance case proves that both messages are really
        // overwritten.
        std::string msg1 = "left over", msg2 = "left over";
        EXPECT_EQ(g_pZRPatch->InitPatchList(msg1, msg2), k.result);
        std::string domain = k.domain == Domain::Primary     ? w.primaryDomain()
                             : k.domain == Domain::Secondary ? w.secondaryDomain()
                                                             : "http://unchanged.invalid";
        EXPECT_EQ(g_strDomain, domain);
        EXPECT_EQ(g_pZRPatch->count, k.count);
        EXPECT_EQ(g_pZRPatch->totalSize, k.total);
        if (k.result == PATCH_INSPECTION) {
            EXPECT_EQ(msg1, "Closed for upkeep");
            EXPECT_EQ(msg2, "Back at 9");
        }
        // One request for every outcome, failures included: the check does not try again by
        // itself.
        EXPECT_EQ(w.server().requestsTo(PatchWorld::patchPath("patch.ini")).size(), 1u);
        // Create() keeps an existing patcher, so each pass has to end with Destroy() for the next
        // one to start with a new object.
        ZRPatch::Destroy();
        EXPECT_EQ(g_pZRPatch, nullptr);
    }
}

// Both pairs carry flag 0, so a match shows as the secondary domain: servers 1 and 3 match, while
// 0 and 2 match neither pair and fall back to the primary.
TEST(ZRPatch, TheConnectServerNumberPicksItsPair) {
    struct Case {
        int connect;
        Domain domain;
    } cases[] = {{0, Domain::Primary}, {1, Domain::Secondary}, {2, Domain::Primary}, {3, Domain::Secondary}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.connect);
        PatchWorld w;
        w.servePatchFile("patch.ini", ini("AppVer=4.1\nServiceCode=1\nConVer1=1.0\nConVer2=3.0\n"));
        g_nConnectServer = k.connect;
        ZRPatch::Create();
        std::string m1, m2;
        EXPECT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_READY);
        EXPECT_EQ(g_strDomain, k.domain == Domain::Primary ? w.primaryDomain() : w.secondaryDomain());
    }
}

// Section and key names are matched without regard to case, and blanks around names, commas and
// values are dropped. Entry names need exactly three digits: File4 and File0002 are ignored, so
// number 2 is missing although a line for res_002.zip is there.
TEST(ZRPatch, TheDescriptionIsReadIntoArchiveEntries) {
    const std::string base = "http://patch.example/uj/live/patch/files";
    std::string text = "; written by the build\n"
                       "[service]\nappver = 3.5\nCONVER1=4.0\nConVer2 = 5.1\nServiceCode=2\n"
                       "ServiceMsg=Line one\nServiceMsg2=Line two\n"
                       "[Files]\nFileCount=4\nFile001 = res_001.zip , 7 , 1200\nfile003=res_003.zip,x,\n"
                       "File4=res_004.zip,1,1\nFile0002=res_002.zip,1,1\nFile004=res_004.zip,2,99999999999\n";
    std::vector<PATCHFILE_DATA> files;
    SVERSION v;
    std::string m1, m2;
    // The return value is 1 for a usable description and -1 for one that is not.
    ASSERT_EQ(ZRPatch::ReadIniPatchList(text, base, files, v, m1, m2), 1);
    EXPECT_FLOAT_EQ(v.AppVer, 3.5f);
    EXPECT_EQ(v.ConVer1, 4);
    EXPECT_EQ(v.ConFlag1, 0);
    EXPECT_EQ(v.ConVer2, 5);
    EXPECT_EQ(v.ConFlag2, 1);
    EXPECT_EQ(v.ServiceCode, 2);
    EXPECT_EQ(m1, "Line one");
    EXPECT_EQ(m2, "Line two");
    // The first member is the entry number less one, so the gap at number 2 shows as 0, 2, 3. A
    // version of "x" and an empty size both read as 0, and 99999999999 is held at 2147483647, the
    // largest int.
    std::vector<PATCHFILE_DATA> expected(3);
    expected[0] = {0, base + "/res_001.zip", 7, 1200, false};
    expected[1] = {2, base + "/res_003.zip", 0, 0, false};
    expected[2] = {3, base + "/res_004.zip", 2, 2147483647, false};
    EXPECT_EQ(files, expected);

    // The last text has a well-formed archive entry but no [Service] section; it is refused as a
    // whole and its entry is not handed out.
    struct Bad {
        const char* name;
        const char* text;
    } bad[] = {
        {"empty", ""},
        {"an HTML page", "<html><body>Sign in to the network</body></html>"},
        {"only files", "[Files]\nFileCount=1\nFile001=a.zip,1,1\n"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // The list still holds the entries of the good description, so it is emptied to show that
        // a refused text adds none.
        files.clear();
        EXPECT_EQ(ZRPatch::ReadIniPatchList(b.text, base, files, v, m1, m2), -1);
        EXPECT_TRUE(files.empty());
    }
}

// A service message longer than a line limit, in Korean, carrying what a cut
// would have read as a new-version demand and an extra archive.
TEST(ZRPatch, ALongServiceMessageIsReadWholeAndDemandsNothing) {
    const std::string base = "http://patch.example/uj/live/patch/files";
    std::string message;
    for (int i = 0; i < 64; ++i)
        message += "ì ê² "; // two Korean characters and a blank
    // The tail looks like two keys but stands inside a value, so it has to stay part of the
    // message.
    message += "AppVer=99.0 File002=evil.zip,1,1";
    // Guards the test itself: with a short message the length would no longer be put to the test.
    ASSERT_GT(message.size(), 400u);
    // FileCount is 2 although only File001 is given. A File002 torn out of the message would lie
    // within the count and show up as a second archive, and a torn-out AppVer would replace 4.1.
    const std::string text =
        "[Service]\nAppVer=4.1\nConVer1=0.1\nConVer2=1.1\nServiceCode=1\nServiceMsg=" + message +
        "\nServiceMsg2=" + message + "\n[Files]\nFileCount=2\nFile001=a.zip,1,10\n";
    std::vector<PATCHFILE_DATA> files;
    SVERSION v;
    std::string m1, m2;
    ASSERT_EQ(ZRPatch::ReadIniPatchList(text, base, files, v, m1, m2), 1);
    EXPECT_EQ(m1, message);
    EXPECT_EQ(m2, message);
    EXPECT_FLOAT_EQ(v.AppVer, 4.1f);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].file, base + "/a.zip");
}

// A second check on the same patcher replaces the first result instead of adding to it: two
// archives and 30 bytes become one archive and 5 bytes.
TEST(ZRPatch, ANewCheckStartsAfresh) {
    PatchWorld w;
    w.servePatchFile("patch.ini", ini(kOpen, {"a.zip,1,10", "b.zip,1,20"}));
    ZRPatch::Create();
    std::string m1, m2;
    ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
    EXPECT_EQ(g_pZRPatch->m_vServerList.size(), 2u);
    // Served under the same name, this takes the place of the first description.
    w.servePatchFile("patch.ini", ini(kOpen, {"c.zip,1,5"}));
    ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
    EXPECT_EQ(g_pZRPatch->m_vServerList.size(), 1u);
    EXPECT_EQ(g_pZRPatch->count, 1);
    EXPECT_EQ(g_pZRPatch->totalSize, 5);
    EXPECT_EQ(g_pZRPatch->m_vServerList[0].file, w.patchURL("c.zip"));
    ZRPatch* first = g_pZRPatch;
    ZRPatch::Create();
    EXPECT_EQ(g_pZRPatch, first) << "one patcher";
}

} // namespace
