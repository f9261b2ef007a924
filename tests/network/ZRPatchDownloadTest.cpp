// The patch worker: archives fetched over HTTP, unpacked into the data
// folder and recorded, with the 0.2 s progress read on the main thread.

#include "PatchWorld.h"

#include "ZRUTIL.h"
#include "data/ZRSQLite.h"
#include "network/ZRFileDown.h"
#include "network/ZRPatch.h"
#include "zrserver/Scenario.h"
#include "zrserver/ZipWriter.h"

#include "gx/scene/Director.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using zrserver::Fault;
using zrserver::ZipWriter;
using zrtest::PatchWorld;

// What the download screen sees at each progress read.
struct Snapshot {
    // Archives finished so far, which is also the zero-based place of the one in work. It equals
    // count once all are in, and after a failure it stays at the archive that failed.
    int index;
    int count;
    // Summed over all archives, not just the current one, so it can be compared with total.
    int64_t bytes;
    int64_t total;
    bool error;
    double time;
};

struct DownloadScreen : gx::Ref {
    // The sender is the patcher itself. Its values are copied at once, since the worker goes on
    // changing them and the patcher may be gone when a test looks at them.
    void finished_patch(gx::Ref* sender) {
        auto* patch = static_cast<ZRPatch*>(sender);
        gx::Director* d = gx::Director::getInstance();
        calls.push_back({patch->index, patch->count, patch->downloadedBytes, patch->totalSize, patch->error,
                         d->getTotalTime() + d->getDeltaTime()}); // the end of this frame
    }
    // The run ends with either the last archive or an error. The empty check comes first because
    // back() on an empty vector is undefined.
    bool over() const {
        return !calls.empty() && (calls.back().index >= calls.back().count || calls.back().error);
    }
    std::vector<Snapshot> calls;
};

// The sizes written are the real ones, so the total from the description must equal the bytes
// received at the end.
std::string iniFor(const std::vector<std::pair<std::string, std::string>>& archives, int ver = 1) {
    std::string text = "[Service]\nAppVer=4.1\nConVer1=0.1\nConVer2=1.1\nServiceCode=1\n[Files]\nFileCount=" +
                       std::to_string(archives.size()) + "\n";
    for (size_t i = 0; i < archives.size(); ++i)
        text += ZRUTIL::Format("File%03d", static_cast<int>(i + 1)) + "=" + archives[i].first + "," +
                std::to_string(ver) + "," + std::to_string(archives[i].second.size()) + "\n";
    return text;
}

// Reads through the module's own connection, so the tests call it only after the worker has ended;
// rowsOf() serves while it runs.
std::vector<PATCHFILE_DATA> patchList() {
    std::vector<PATCHFILE_DATA> list;
    g_pPatchDB->GetPatchList(list);
    return list;
}

// Rows of the patch table read through a connection of its own, while the
// worker may still use the module's.
std::string rowsOf(PatchWorld& w) {
    // Gives one line such as "a.zip:1 b.zip:4" in the order of file_sq. The inner query does the
    // sorting before the rows are joined.
    return PatchWorld::querySQL(w.installedPath("zr_patch.db2"),
                                "SELECT group_concat(file_name || ':' || file_ver, ' ') FROM "
                                "(SELECT * FROM tbq8_patchlist ORDER BY file_sq)");
}

// The server holds each archive back at a known point, so the progress, the files and the table
// can be compared while the worker stands still. Each releaseDelays() lets it run on to the next
// hold.
TEST(ZRPatch, ThreeArchivesAreFetchedUnpackedAndRecordedWithTheProgressReadEvery200ms) {
    PatchWorld w;
    const std::string card = PatchWorld::noise(30000, 11), item = PatchWorld::noise(20000, 12);
    const std::string a =
        ZipWriter().add("p_card2/c001.dat", card).add("p_card2_tn/c001_tn.dat", "thumb").bytes();
    const std::string b =
        ZipWriter().add("p_tuto/tuto1.txt", "step one").add("p_item/i01.png", item, false).bytes();
    // The folder entry has no files under it; unpacking still has to create the empty folder.
    const std::string c = ZipWriter().addFolder("p_gift").add("p_town/town1.png", "town").bytes();
    ASSERT_FALSE(a.empty());
    std::vector<std::pair<std::string, std::string>> archives = {
        {"res_001.zip", a}, {"res_002.zip", b}, {"res_003.zip", c}};
    w.servePatchFile("patch.ini", iniFor(archives, 2));
    for (auto& [name, bytes] : archives)
        w.servePatchFile(name, bytes);
    // An older version of a listed archive: it has to be fetched again and its row updated in
    // place. The res_009.zip row below is not in the description and has to stay as it is.
    PATCHFILE_DATA old;
    old.file = "res_002.zip";
    old.ver = 1;
    old.size = 5;
    ASSERT_TRUE(g_pPatchDB->AddPatchList(old));
    PATCHFILE_DATA other;
    other.file = "res_009.zip";
    other.ver = 4;
    other.size = 9;
    ASSERT_TRUE(g_pPatchDB->AddPatchList(other));

    const int64_t total = static_cast<int64_t>(a.size() + b.size() + c.size());
    w.server().injectFault(PatchWorld::patchPath("res_001.zip"), Fault::delay(600));
    // Sends the first 1000 bytes and then holds the rest, which gives a progress value in the
    // middle of an archive.
    w.server().injectFault(PatchWorld::patchPath("res_002.zip"), Fault::stall(1000, 600));
    w.server().injectFault(PatchWorld::patchPath("res_003.zip"), Fault::delay(600));

    ZRPatch::Create();
    std::string m1, m2;
    ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
    EXPECT_EQ(g_pZRPatch->count, 3);
    EXPECT_EQ(g_pZRPatch->totalSize, total);
    DownloadScreen screen;
    ASSERT_EQ(g_pZRPatch->StartPatch(&screen, GX_CALLO(DownloadScreen::finished_patch)), 0);
    // Waits for the server's log without stepping the world, because the frames counted below
    // start at StartPatch.
    auto requested = [&](const char* name) {
        return PatchWorld::waitFor(
            [&] { return !w.server().requestsTo(PatchWorld::patchPath(name)).empty(); });
    };

    // First archive held back: nothing received yet.
    ASSERT_TRUE(requested("res_001.zip"));
    // Twelve frames make 0.2 s, so eleven must not bring a call and the twelfth must bring the
    // first.
    for (int i = 0; i < 11; ++i)
        w.step();
    EXPECT_TRUE(screen.calls.empty()) << "not before 0.2 s";
    w.step();
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0].index, 0);
    EXPECT_EQ(screen.calls[0].bytes, 0);
    EXPECT_EQ(screen.calls[0].total, total);

    // Second archive stalls after 1000 bytes: the first is in place and recorded.
    w.server().releaseDelays();
    // The whole first archive and 1000 bytes of the second. The stall keeps this value in place
    // until the next release, so a progress read cannot miss it.
    ASSERT_TRUE(
        w.stepUntil([&] { return screen.calls.back().bytes == static_cast<int64_t>(a.size()) + 1000; }));
    EXPECT_EQ(screen.calls.back().index, 1);
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::GetResDir(1, "c001")), card);
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::GetResDir(2, "c001")), "thumb");
    // Recording happens archive by archive: res_001.zip has its row while res_002.zip still shows
    // the old version 1, as it is not in yet. New rows go behind the existing ones.
    EXPECT_EQ(rowsOf(w), "res_002.zip:1 res_009.zip:4 res_001.zip:2");

    // Third archive held back.
    w.server().releaseDelays();
    ASSERT_TRUE(requested("res_003.zip"));
    ASSERT_TRUE(w.stepUntil([&] { return screen.calls.back().index == 2; }));
    EXPECT_EQ(screen.calls.back().bytes, static_cast<int64_t>(a.size() + b.size()));

    w.server().releaseDelays();
    ASSERT_TRUE(w.stepUntil([&] { return screen.over(); }));
    const Snapshot last = screen.calls.back();
    EXPECT_EQ(last.index, 3);
    EXPECT_EQ(last.count, 3);
    EXPECT_EQ(last.bytes, total);
    EXPECT_FALSE(last.error);
    size_t calls = screen.calls.size();
    // Room for five more reads, so a timer left running would show.
    w.advance(1.0f);
    EXPECT_EQ(screen.calls.size(), calls) << "the call after the last archive is the last";

    for (size_t i = 0; i < screen.calls.size(); ++i) {
        const Snapshot& s = screen.calls[i];
        // std::remainder gives the signed distance to the nearest multiple: 0.5999 gives -0.0001,
        // where fmod would give 0.1999 and fail a read that is on time.
        EXPECT_NEAR(std::remainder(s.time, 0.2), 0.0, 1e-3) << "read " << i << " at " << s.time;
        if (i > 0) {
            EXPECT_GE(s.index, screen.calls[i - 1].index);
            EXPECT_GE(s.bytes, screen.calls[i - 1].bytes);
        }
    }
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::GetResDir(15, "tuto1")), "step one");
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::GetResDir(27, "i01")), item);
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::GetResDir(7, "town1")), "town");
    EXPECT_TRUE(std::filesystem::is_directory(w.writableDir() + "p_gift"));
    // The archives stay in the download folder after they have been unpacked.
    EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sDownloadDir),
              (std::vector<std::string>{"res_001.zip", "res_002.zip", "res_003.zip"}));

    // res_002.zip keeps row 1 with its new version and size, res_009.zip is untouched, and the two
    // archives without a row get numbers 3 and 4 in the order they were fetched.
    std::vector<PATCHFILE_DATA> expected = {{1, "res_002.zip", 2, static_cast<int>(b.size()), false},
                                            {2, "res_009.zip", 4, 9, false},
                                            {3, "res_001.zip", 2, static_cast<int>(a.size()), false},
                                            {4, "res_003.zip", 2, static_cast<int>(c.size()), false}};
    EXPECT_EQ(patchList(), expected);
    EXPECT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_READY) << "nothing is fetched twice";
}

// Whatever is wrong with the second archive, the first stays installed and recorded, the third is
// never asked for, and the error arrives with index 1. The next check then lists the two that are
// not recorded.
TEST(ZRPatch, AFailingSecondArchiveStopsThePatchCleanlyAndIsFetchedAgainNextTime) {
    // The process id keeps a file left by another run from being taken for one that this run wrote
    // outside its folder.
    const std::string escape = "zrpatch-escape-" + std::to_string(getpid()) + ".txt";
    std::string good = ZipWriter().add("p_town/town1.png", "town").bytes();
    std::string corrupt = ZipWriter().add("p_town/town2.png", PatchWorld::noise(5000, 5), false).bytes();
    // The middle of the archive lies within the 5000 bytes of noise, so the archive's structure
    // stays readable and only the entry's data is wrong.
    corrupt[corrupt.size() / 2] ^= 0x5a;
    struct Case {
        const char* name;
        std::string second;
        std::vector<Fault> faults;
        bool keptInDownloads; // the archive came in whole and stays in the download folder
    } cases[] = {
        {"not an archive", PatchWorld::noise(3000, 6), {}, true},
        {"damaged data", corrupt, {}, true},
        {"an entry climbing out of the folder",
         ZipWriter().add("ok.txt", "ok").add("../" + escape, "x").bytes(),
         {},
         true},
        {"an absolute entry", ZipWriter().add("/tmp/" + escape, "x").bytes(), {}, true},
        {"404", good, {Fault::httpStatus(404, "<html>gone</html>")}, false},
        {"cut off half-way", PatchWorld::noise(40000, 7), {Fault::cutBody(20000)}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PatchWorld w;
        std::vector<std::pair<std::string, std::string>> archives = {
            {"res_001.zip", good}, {"res_002.zip", k.second}, {"res_003.zip", good}};
        w.servePatchFile("patch.ini", iniFor(archives));
        for (auto& [name, bytes] : archives)
            w.servePatchFile(name, bytes);
        for (const Fault& f : k.faults)
            w.server().injectFault(PatchWorld::patchPath("res_002.zip"), f);

        ZRPatch::Create();
        std::string m1, m2;
        ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
        DownloadScreen screen;
        ASSERT_EQ(g_pZRPatch->StartPatch(&screen, GX_CALLO(DownloadScreen::finished_patch)), 0);
        ASSERT_TRUE(w.stepUntil([&] { return screen.over(); }));
        EXPECT_TRUE(screen.calls.back().error);
        EXPECT_EQ(screen.calls.back().index, 1);
        EXPECT_EQ(screen.calls.back().count, 3);
        size_t calls = screen.calls.size();
        w.advance(1.0f);
        EXPECT_EQ(screen.calls.size(), calls);

        EXPECT_EQ(w.server().requestsTo(PatchWorld::patchPath("res_003.zip")).size(), 0u);
        // A transfer that fails leaves no file behind, while an archive that came in whole and
        // then failed to unpack is still there.
        std::vector<std::string> downloads = {"res_001.zip"};
        if (k.keptInDownloads)
            downloads.push_back("res_002.zip");
        EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sDownloadDir), downloads);
        EXPECT_FALSE(PatchWorld::exists(w.writableDir() + "../" + escape));
        EXPECT_FALSE(PatchWorld::exists("/tmp/" + escape));
        // Asserted because the next line reads element 0.
        ASSERT_EQ(patchList().size(), 1u);
        EXPECT_EQ(patchList()[0].file, "res_001.zip");

        // The faults have to go first, or the new check would still run against a server set up to
        // fail.
        w.server().clearFaults();
        ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
        EXPECT_EQ(g_pZRPatch->count, 2) << "the failed one and the one after it";
    }
}

// Destroy() has to end a transfer that is stuck half-way, wait for its worker, and leave no file,
// row or unpacked entry behind.
TEST(ZRPatch, DestroyingThePatcherMidDownloadEndsTheWorkerAndRecordsNothing) {
    PatchWorld w;
    std::string archive = ZipWriter().add("p_town/town1.png", PatchWorld::noise(20000, 8), false).bytes();
    w.servePatchFile("patch.ini", iniFor({{"res_001.zip", archive}}));
    w.servePatchFile("res_001.zip", archive);
    w.server().injectFault(PatchWorld::patchPath("res_001.zip"), Fault::stall(4000, 600));
    ZRPatch::Create();
    std::string m1, m2;
    ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
    DownloadScreen screen;
    ASSERT_EQ(g_pZRPatch->StartPatch(&screen, GX_CALLO(DownloadScreen::finished_patch)), 0);
    EXPECT_EQ(g_pZRPatch->StartPatch(&screen, GX_CALLO(DownloadScreen::finished_patch)), -1) << "one worker";
    // Stepping until exactly 4000 bytes are reported puts the worker inside the stalled transfer
    // when Destroy() is called.
    ASSERT_TRUE(w.stepUntil([&] { return !screen.calls.empty() && screen.calls.back().bytes == 4000; }));
    EXPECT_TRUE(g_pZRPatch->IsRunning());

    // Counted while the patcher is alive, so one less after the step is the patcher itself.
    long before = gx::Ref::liveCount();
    ZRPatch::Destroy();
    EXPECT_EQ(g_pZRPatch, nullptr);
    // Read before any step: the worker has to be finished when Destroy() returns, not some frames
    // later.
    EXPECT_EQ(ZRFileDown::TransferCount(), 0) << "joined, not left running";
    w.step();
    EXPECT_EQ(gx::Ref::liveCount(), before - 1);
    size_t calls = screen.calls.size();
    w.advance(1.0f);
    EXPECT_EQ(screen.calls.size(), calls);
    EXPECT_TRUE(patchList().empty());
    EXPECT_TRUE(PatchWorld::listTree(ZRUTIL::g_sDownloadDir).empty()) << "no partial archive";
    EXPECT_FALSE(PatchWorld::exists(ZRUTIL::GetResDir(7, "town1")));
}

// The download screen ends the patcher from its own progress call once
// every archive is in.
struct FinishingScreen : DownloadScreen {
    // Not virtual, so this hides the base method, and StartPatch has to be given the derived one.
    // The base call comes first because over() looks at the snapshot it adds.
    void finished_patch(gx::Ref* sender) {
        DownloadScreen::finished_patch(sender);
        if (over())
            ZRPatch::Destroy();
    }
};

TEST(ZRPatch, TheProgressTargetMayDestroyThePatcherFromItsLastCall) {
    PatchWorld w;
    std::string archive = ZipWriter().add("p_town/town1.png", "town").bytes();
    w.servePatchFile("patch.ini", iniFor({{"res_001.zip", archive}, {"res_002.zip", archive}}));
    w.servePatchFile("res_001.zip", archive);
    w.servePatchFile("res_002.zip", archive);
    ZRPatch::Create();
    std::string m1, m2;
    ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
    FinishingScreen screen;
    w.step(); // the check's own request goes with the frame
    long before = gx::Ref::liveCount();
    ASSERT_EQ(g_pZRPatch->StartPatch(&screen, GX_CALLO(FinishingScreen::finished_patch)), 0);
    ASSERT_TRUE(w.stepUntil([&] { return screen.over(); }));
    // The global is cleared at once, while the object lasts until the frame ends; the patcher is
    // still inside its own call when the screen destroys it.
    EXPECT_EQ(g_pZRPatch, nullptr);
    size_t calls = screen.calls.size();
    w.step();
    EXPECT_EQ(gx::Ref::liveCount(), before - 1) << "gone once the frame is over";
    w.advance(1.0f);
    EXPECT_EQ(screen.calls.size(), calls) << "no call after the last";
    EXPECT_EQ(screen.calls.back().index, 2);
    EXPECT_EQ(patchList().size(), 2u);
}

// Runs the scenario's own description and archives through the patcher, so a listed size, name or
// entry that does not fit its archive shows up here.
TEST(ZRPatch, ThePatchScenarioServesItsDescriptionAndArchives) {
    PatchWorld w;
    std::string error;
    ASSERT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("patch"), w.server(), &error)) << error;
    ZRPatch::Create();
    std::string m1, m2;
    ASSERT_EQ(g_pZRPatch->InitPatchList(m1, m2), PATCH_DOWNLOAD);
    EXPECT_EQ(g_pZRPatch->count, 2);
    DownloadScreen screen;
    ASSERT_EQ(g_pZRPatch->StartPatch(&screen, GX_CALLO(DownloadScreen::finished_patch)), 0);
    ASSERT_TRUE(w.stepUntil([&] { return screen.over(); }));
    EXPECT_FALSE(screen.calls.back().error);
    EXPECT_EQ(screen.calls.back().bytes, screen.calls.back().total) << "the listed sizes are the real ones";
    // Kind 0 takes a path with its extension, while kind 15 is given the bare name and supplies
    // folder and extension, as with tuto1 for p_tuto/tuto1.txt.
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::GetResDir(0, "etc/patch_note.txt")),
              "Resource set 1: the notes shown after a patch.\n");
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::GetResDir(15, "patch_page")),
              "Resource set 2: a tutorial page.\n");
    EXPECT_EQ(patchList().size(), 2u);
}

} // namespace
