// A patch of 20 MB of archives from the stand-in server on loopback: the
// patcher's check, download and unpack, against the same archives fetched
// with `curl -s -o` and unpacked with `unzip -q -o` in one shell run. Prints
// the median of each and the ratio (patcher / tools; target: at most 1).

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRSQLite.h"
#include "network/ZRNetwork.h"
#include "network/ZRPatch.h"
#include "network/ZRServerSettings.h"
#include "zrserver/Server.h"
#include "zrserver/ZipWriter.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// main first writes random-filled archives and a patch.ini describing them, serves that folder,
// and opens a patch database. Each round then times the patcher and the command-line tools in turn
// on the same files, both starting from an empty folder, with clean-up kept off the clock.
// Alternating them spreads any drift in the machine's speed over both sides. Any failure ends the
// program with status 1, so a printed ratio rests on complete rounds.
constexpr int kArchives = 4;
constexpr int kFilesPerArchive = 20;
constexpr size_t kFileSize = 256 * 1024; // 4 x 20 x 256 KiB = 20 MiB
constexpr int kRounds = 7;

struct Screen : gx::Ref {
    // A call with index still below count and no error leaves done false, so main keeps stepping
    // until the last archive or a failure.
    void finished_patch(gx::Ref* sender) {
        auto* patch = static_cast<ZRPatch*>(sender);
        done = patch->index >= patch->count || patch->error;
        failed = patch->error;
    }
    bool done = false;
    bool failed = false;
};

// Random bytes do not compress, so the archives stay near their nominal size. The generator is
// passed by reference so that each file differs. It fills four bytes at a time; a size that is not
// a multiple of 4 would end in zero bytes.
std::string noise(size_t size, std::mt19937& random) {
    std::string out(size, '\0');
    for (size_t i = 0; i + 4 <= size; i += 4) {
        uint32_t v = random();
        std::memcpy(&out[i], &v, 4);
    }
    return out;
}

// Needs at least one value. For 7 rounds it picks index 3 of the sorted copy, the true middle.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

} // namespace

int main() {
    gx::setLogSink([](const std::string&) {});
    // The process id keeps two runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("zrbench-patch-" + std::to_string(getpid()));
    const fs::path served = root / "served", data = root / "data", tools = root / "tools";
    fs::create_directories(served);
    fs::create_directories(data);

    // The archives and their description.
    std::mt19937 random(20260101);
    std::string ini = "[Service]\nAppVer=4.1\nConVer1=0.1\nConVer2=1.1\nServiceCode=1\n[Files]\nFileCount=" +
                      std::to_string(kArchives) + "\n";
    std::vector<std::string> names;
    size_t total = 0;
    for (int a = 1; a <= kArchives; ++a) {
        zrserver::ZipWriter zip;
        // Archive 1 holds c100.dat to c119.dat and archive 4 holds c400.dat to c419.dat, so no
        // archive overwrites another's files as long as there are at most 100 per archive.
        for (int f = 0; f < kFilesPerArchive; ++f)
            zip.add("p_card2/c" + std::to_string(a * 100 + f) + ".dat", noise(kFileSize, random));
        std::string name = ZRUTIL::Format("res_%03d.zip", a);
        if (!zip.save((served / name).string())) {
            std::fprintf(stderr, "bench_patch: cannot write %s\n", name.c_str());
            return 1;
        }
        // Read back from disk, so the size in patch.ini is that of the finished zip, headers
        // included.
        size_t size = fs::file_size(served / name);
        total += size;
        ini += ZRUTIL::Format("File%03d=%s,1,%zu\n", a, name.c_str(), size);
        names.push_back(name);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server offers it.
    std::ofstream(served / "patch.ini") << ini;

    zrserver::Server server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_patch: the server does not start\n");
        return 1;
    }
    server.mountFolder(ZRPatch::kPatchFolder + std::string("/"), served.string());
    g_ServerSettings.m_strPatchServer = server.baseUrl();
    g_ServerSettings.m_strPrimaryDomain = server.baseUrl();
    ZRUTIL::g_sWriteDir = data.string() + "/";
    // Paths are joined by plain concatenation, so the folders carry their trailing slash.
    ZRUTIL::g_sDownloadDir = ZRUTIL::g_sWriteDir + "download/";
    sCookieFile = ZRUTIL::g_sWriteDir + "zrcookie.txt";

    const std::string dbPath = (root / "zr_patch.db2").string();
    // A second connection to the file g_pPatchDB opens below. It creates the table beforehand and
    // empties it between rounds.
    sqlite3* db = nullptr;
    sqlite3_open(dbPath.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE tbq8_patchlist (file_sq INTEGER PRIMARY KEY, file_name TEXT NOT NULL, "
                 "file_ver INTEGER NOT NULL DEFAULT 0, file_size INTEGER NOT NULL DEFAULT 0);",
                 nullptr, nullptr, nullptr);
    g_pPatchDB = new ZRSQLite();
    g_pPatchDB->OpenDB(dbPath.c_str());

    std::string urls, unzips;
    for (const std::string& name : names) {
        urls += " -o " + name + " " + server.baseUrl() + ZRPatch::kPatchFolder + "/" + name;
        unzips += " && unzip -q -o " + name + " -d out";
    }
    // Becomes one curl fetching all four archives, followed by one unzip per archive. The && chain
    // makes any failing step fail the whole run.
    const std::string toolRun = "cd '" + tools.string() + "' && curl -s" + urls + unzips;

    gx::Director* director = gx::Director::getInstance();
    director->reset();
    std::vector<double> ours, theirs;
    for (int round = 0; round < kRounds; ++round) {
        // Files and rows left from the previous round could make the check find nothing to
        // download.
        fs::remove_all(data);
        fs::create_directories(data);
        sqlite3_exec(db, "DELETE FROM tbq8_patchlist;", nullptr, nullptr, nullptr);
        auto start = Clock::now();
        ZRPatch::Create();
        std::string m1, m2;
        Screen screen;
        // StartPatch runs only if the check asks for a download.
        if (g_pZRPatch->InitPatchList(m1, m2) != PATCH_DOWNLOAD ||
            g_pZRPatch->StartPatch(&screen, GX_CALLO(Screen::finished_patch)) != 0) {
            std::fprintf(stderr, "bench_patch: the patch does not start\n");
            return 1;
        }
        while (!screen.done) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            // Each pass advances the director by a full progress interval after about 100
            // microseconds of real time, so interval-timed work does not hold the patcher up.
            director->step(ZRPatch::kProgressInterval);
        }
        ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        // Comes before the failure check, so the patcher is gone either way, and while screen, its
        // callback target, still exists.
        ZRPatch::Destroy();
        if (screen.failed) {
            std::fprintf(stderr, "bench_patch: the patch failed\n");
            return 1;
        }

        fs::remove_all(tools);
        fs::create_directories(tools);
        // The tools' time includes starting the shell and each process.
        start = Clock::now();
        if (!run(toolRun)) {
            std::fprintf(stderr, "bench_patch: curl or unzip failed\n");
            return 1;
        }
        theirs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }

    double a = median(ours), b = median(theirs);
    std::printf("patch of %d archives, %.1f MiB, median of %d rounds\n", kArchives, total / 1048576.0,
                kRounds);
    std::printf("  patcher (check, download, unpack, record): %8.3f s\n", a);
    std::printf("  curl -s -o, then unzip -q -o:              %8.3f s\n", b);
    std::printf("  ratio patcher / tools:                     %8.2f  (target: at most 1)\n", a / b);

    delete g_pPatchDB;
    g_pPatchDB = nullptr;
    sqlite3_close(db);
    server.stop();
    director->reset();
    ZRNetwork::cleanupShared();
    fs::remove_all(root);
    return 0;
}
