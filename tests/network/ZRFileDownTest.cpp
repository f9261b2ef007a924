// Blocking file downloads: what ends up under the target name, and when.

#include "PatchWorld.h"

#include "network/ZRFileDown.h"
#include "network/ZRServerSettings.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>
#include <unistd.h>

namespace {

using zrserver::Fault;
using zrtest::PatchWorld;

const char* kPath = "/pics/card.png";

// The whole folder listing is compared, so a leftover under any name fails the case, not just one
// under the target name. A new PatchWorld per case keeps files and faults from reaching the next
// one.
TEST(ZRFileDown, OnlyAWholeReplyWithStatus200EndsUpUnderTheTargetName) {
    const std::string body = PatchWorld::noise(64 * 1024, 1);
    struct Case {
        const char* name;
        // Tells whether the fault is injected. The two cases with false carry an empty Fault as a
        // filler, and the unknown file fails simply because nothing is served at its path.
        bool fault;
        Fault kind;
        const char* path;
        int result;
    } cases[] = {
        {"whole reply", false, Fault{}, kPath, ZRFileDown::DOWN_OK},
        {"404 with an error page", true, Fault::httpStatus(404, "<html>not here</html>"), kPath,
         ZRFileDown::DOWN_FAIL},
        {"500", true, Fault::httpStatus(500), kPath, ZRFileDown::DOWN_FAIL},
        {"cut off half-way", true, Fault::cutBody(32 * 1024), kPath, ZRFileDown::DOWN_FAIL},
        {"connection dropped", true, Fault::drop(), kPath, ZRFileDown::DOWN_FAIL},
        {"redirect", true, Fault::redirect("/pics/other.png"), kPath, ZRFileDown::DOWN_FAIL},
        {"unknown file", false, Fault{}, "/pics/missing.png", ZRFileDown::DOWN_FAIL},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PatchWorld w;
        w.server().addFile(kPath, body);
        // The redirect's target exists and has the right content. A download that followed the
        // redirect would therefore return DOWN_OK and fail the case.
        w.server().addFile("/pics/other.png", body);
        if (k.fault)
            w.server().injectFault(k.path, k.kind);
        std::string folder = w.writableDir() + "pics/";
        std::filesystem::create_directories(folder);
        int result = ZRFileDown::Download(w.server().baseUrl() + k.path, folder + "card.png");
        EXPECT_EQ(result, k.result);
        // Stays empty for a failed download, which means that the folder must be empty too.
        std::vector<std::string> expected;
        if (k.result == ZRFileDown::DOWN_OK)
            expected.push_back("card.png");
        EXPECT_EQ(PatchWorld::listTree(folder), expected) << "no partial file, no error page, no temporary";
        if (k.result == ZRFileDown::DOWN_OK) {
            EXPECT_EQ(PatchWorld::readFile(folder + "card.png"), body);
        }
    }
}

// The request count at the end covers all the attempts together: the target has to be found
// unusable before the server is contacted, not when the first data arrives.
TEST(ZRFileDown, AFolderThatCannotTakeTheFileGives23WithoutAnyTransfer) {
    PatchWorld w;
    w.server().addFile(kPath, "png");
    std::string url = w.server().baseUrl() + kPath;
    std::string readOnly = w.writableDir() + "locked/";
    std::filesystem::create_directories(readOnly);
    // Read and execute without write: the folder can still be listed for the check below, but a
    // normal user cannot create a file in it.
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing folder", w.writableDir() + "nowhere/card.png"},
        {"no file name", w.writableDir()},
        {"empty path", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(ZRFileDown::Download(url, k.path), ZRFileDown::DOWN_NOFILE);
    }
    if (geteuid() != 0) { // root writes anywhere
        EXPECT_EQ(ZRFileDown::Download(url, readOnly + "card.png"), ZRFileDown::DOWN_NOFILE);
        EXPECT_TRUE(PatchWorld::listTree(readOnly).empty());
    }
    EXPECT_EQ(w.server().requestCount(), 0u);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// The same target goes through a failure and then a success, so the earlier content must survive
// the first download and be gone after the second.
TEST(ZRFileDown, AFailedDownloadLeavesTheEarlierFileAsItWasAndASuccessReplacesIt) {
    PatchWorld w;
    std::string target = w.writableDir() + "card.png";
    ASSERT_TRUE(PatchWorld::writeFile(target, "the earlier picture"));
    w.server().addFile(kPath, "the new picture");
    std::string url = w.server().baseUrl() + kPath;

    // The reply ends after 4 of the 15 bytes of "the new picture". The fault is used up by this
    // request, so the second download of the same URL gets the whole body.
    w.server().injectFault(kPath, Fault::cutBody(4));
    EXPECT_EQ(ZRFileDown::Download(url, target), ZRFileDown::DOWN_FAIL);
    EXPECT_EQ(PatchWorld::readFile(target), "the earlier picture");

    EXPECT_EQ(ZRFileDown::Download(url, target), ZRFileDown::DOWN_OK);
    EXPECT_EQ(PatchWorld::readFile(target), "the new picture");
}

TEST(ZRFileDown, TheCallersWriterSeesTheBodyAndNeverAnErrorPage) {
    PatchWorld w;
    // A body of this size may reach the writer in several pieces. Comparing the joined pieces with
    // it shows that none was lost, repeated or out of order.
    const std::string body = PatchWorld::noise(300 * 1024, 2);
    w.server().addFile(kPath, body);
    std::string url = w.server().baseUrl() + kPath;
    std::string seen;
    // Keeps a copy and then hands the data on to the standard writer, which puts it in the file;
    // without that call a.bin would lack the body. The data has no terminating zero, so its length
    // is size * nmemb.
    ZRFileDown::Writer writer = [&](char* data, size_t size, size_t nmemb, FILE* file) {
        seen.append(data, size * nmemb);
        return ZRFileDown::writer(data, size, nmemb, file);
    };
    EXPECT_EQ(ZRFileDown::Download(url, w.writableDir() + "a.bin", writer), ZRFileDown::DOWN_OK);
    EXPECT_EQ(seen, body);
    EXPECT_EQ(PatchWorld::readFile(w.writableDir() + "a.bin"), body);

    // The lambda holds a reference to this string, so the first body has to go before the next
    // download is judged.
    seen.clear();
    // The error page has a body of 5000 bytes, so an empty "seen" means that it was held back from
    // the writer and not that there was nothing to pass on.
    w.server().injectFault(kPath, Fault::httpStatus(404, std::string(5000, 'x')));
    EXPECT_EQ(ZRFileDown::Download(url, w.writableDir() + "b.bin", writer), ZRFileDown::DOWN_FAIL);
    EXPECT_EQ(seen, "");

    // A writer that cannot keep the data ends the transfer.
    ZRFileDown::Writer full = [](char*, size_t, size_t, FILE*) { return size_t{0}; };
    // The server sends a good reply here; the failure comes from the writer alone, and still no
    // file may remain.
    EXPECT_EQ(ZRFileDown::Download(url, w.writableDir() + "c.bin", full), ZRFileDown::DOWN_FAIL);
    EXPECT_FALSE(PatchWorld::exists(w.writableDir() + "c.bin"));
}

TEST(ZRFileDown, AServerThatStopsSendingIsGivenUpBelowTheLowSpeedLimit) {
    PatchWorld w;
    g_ServerSettings.m_nLowSpeedTime = 1; // one second below 1 byte/s, not thirty
    w.server().addFile(kPath, PatchWorld::noise(10000, 3));
    // The stall begins before the first body byte, so the speed is zero and stays under the limit
    // until the download gives up.
    w.server().injectFault(kPath, Fault::stall(0, 60));
    std::string folder = w.writableDir() + "pics/";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(ZRFileDown::Download(w.server().baseUrl() + kPath, folder + "card.png"), ZRFileDown::DOWN_FAIL);
    EXPECT_TRUE(PatchWorld::listTree(folder).empty());
}

TEST(ZRFileDown, RaisingTheCancelFlagEndsATransferInProgress) {
    PatchWorld w;
    w.server().addFile(kPath, PatchWorld::noise(10000, 4));
    w.server().injectFault(kPath, Fault::stall(100, 600));
    // Atomic because this thread raises the flag while the worker's download reads it.
    std::atomic<bool> cancel{false};
    std::atomic<int> result{-1};
    std::string folder = w.writableDir() + "pics/";
    std::filesystem::create_directories(folder);
    std::string target = folder + "card.png";
    // Download blocks until the transfer ends, so it needs a thread of its own for the flag to be
    // raised meanwhile.
    std::thread worker(
        [&] { result = ZRFileDown::Download(w.server().baseUrl() + kPath, target, nullptr, &cancel); });
    // The flag must not go up before the transfer has begun, or the test would show a refused
    // start and not a transfer that was ended.
    ASSERT_TRUE(w.server().waitForRequests(1, 20));
    EXPECT_TRUE(PatchWorld::waitFor([] { return ZRFileDown::TransferCount() == 1; }));
    cancel = true;
    // Returns once Download has returned, so the transfer count and the folder can be checked
    // right after it without waiting.
    worker.join();
    EXPECT_EQ(result.load(), ZRFileDown::DOWN_FAIL);
    EXPECT_EQ(ZRFileDown::TransferCount(), 0);
    EXPECT_TRUE(PatchWorld::listTree(folder).empty());
}

TEST(ZRFileDown, PeerVerificationStaysOnForTls) {
    // The process id keeps test runs that share a temporary folder apart.
    std::string dir = testing::TempDir() + "zrtls-down-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                       key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "no openssl to make a certificate";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/res_001.zip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("PK", "application/zip");
    });
    // The system picks a free port. Binding happens before the serving thread starts, so the port
    // is known when the URLs are built.
    int port = tls.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { tls.listen_after_bind(); });

    httplib::SSLClient trusting("127.0.0.1", port);
    // This client is the control: it gets status 200 without checking the certificate, so the
    // failed download below is due to the certificate and not to a dead server.
    trusting.enable_server_certificate_verification(false);
    auto plain = trusting.Get("/res_001.zip");
    EXPECT_TRUE(plain && plain->status == 200) << "the server answers a client that does not check";

    zrtest::World world;
    std::string url = "https://127.0.0.1:" + std::to_string(port) + "/res_001.zip";
    EXPECT_EQ(ZRFileDown::Download(url, dir + "/res_001.zip"), ZRFileDown::DOWN_FAIL)
        << "a self-signed peer is refused";
    EXPECT_FALSE(PatchWorld::exists(dir + "/res_001.zip"));
    // listen_after_bind() returns only when the server is stopped, so a join before this line
    // would wait forever.
    tls.stop();
    serving.join();
    std::filesystem::remove_all(dir);
}

} // namespace
