// Serving archives: the stall fault, and archives built on the fly.

#include "zrserver/Server.h"
#include "zrserver/ZipWriter.h"

#include <httplib.h>
#include <minizip/unzip.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

using zrserver::Fault;
using zrserver::Server;
using zrserver::ZipWriter;

// Polls every millisecond for up to 20 seconds and returns false on timeout. The condition is
// tested before the deadline, so one that already holds returns at once.
bool waitFor(const std::function<bool()>& pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A download on its own thread, so that a test can watch it while the server holds the reply back.
// The thread writes through this object, which must stay in place until the thread is joined.
struct Fetch {
    std::atomic<size_t> received{0};
    std::atomic<bool> done{false};
    // Unlike the atomics above, whole and body are plain members, so a test reads them only after
    // joining the thread.
    bool whole = false;
    std::string body;
    std::thread thread;

    void start(int port, const std::string& path) {
        thread = std::thread([this, port, path] {
            httplib::Client c("127.0.0.1", port);
            // Far longer than the 20 seconds of waitFor, so the client doesn't give up during the
            // stall.
            c.set_read_timeout(600, 0);
            auto res = c.Get(path, [&](const char* data, size_t n) {
                // The bytes are appended before the count goes up, and returning true lets the
                // transfer go on.
                body.append(data, n);
                received += n;
                return true;
            });
            // The result is false when the transfer failed, even if part of the body has arrived.
            whole = static_cast<bool>(res);
            done = true;
        });
    }
};

TEST(ArchiveServing, AStalledReplySendsItsFirstPartThenTheRestWhenReleased) {
    Server server;
    ASSERT_TRUE(server.start());
    std::string bytes(50000, 'z');
    // The pattern repeats only every 256 bytes, so a piece lost or sent twice around the stall
    // would show in the comparison.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31);
    server.addFile("/files/a.zip", bytes);
    server.injectFault("/files/a.zip", Fault::stall(1234, 600));
    Fetch fetch;
    fetch.start(server.port(), "/files/a.zip");
    // The count may grow in several chunks. It has to rest at exactly 1234, as going past it would
    // leave the condition false until the timeout.
    ASSERT_TRUE(waitFor([&] { return fetch.received.load() == 1234; }));
    EXPECT_FALSE(fetch.done.load());
    server.releaseDelays();
    fetch.thread.join();
    EXPECT_TRUE(fetch.whole);
    EXPECT_EQ(fetch.body, bytes);
}

TEST(ArchiveServing, StopDuringAStallClosesTheConnectionMidBody) {
    Server server;
    ASSERT_TRUE(server.start());
    server.addFile("/files/a.zip", std::string(50000, 'a'));
    server.injectFault("/files/a.zip", Fault::stall(100, 600));
    Fetch fetch;
    fetch.start(server.port(), "/files/a.zip");
    ASSERT_TRUE(waitFor([&] { return fetch.received.load() == 100; }));
    server.stop(); // a stop that waited out the stall would hang this test
    fetch.thread.join();
    // The connection ended before the full 50000 bytes, so the client reports failure but keeps
    // the 100 it had.
    EXPECT_FALSE(fetch.whole);
    EXPECT_EQ(fetch.body.size(), 100u);
}

TEST(ArchiveServing, BuiltArchivesHoldTheirEntriesAsGiven) {
    std::string big(200000, '\0');
    // The byte depends on i * 7919 modulo 2048, so the data repeats every 2048 bytes. It looks
    // varied and still deflates well, which the size check at the end needs.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 3);
    std::string bytes = ZipWriter()
                            .add("p_card2/c001.dat", big)
                            .add("stored.txt", "kept as it is", false)
                            .addFolder("p_gift")
                            .add("../outside.txt", "refuse me")
                            .bytes();
    ASSERT_FALSE(bytes.empty());
    // The process id keeps test runs side by side from sharing a file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("zrarchive-" + std::to_string(getpid()) + ".zip"))
            .string();
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    unzFile uf = unzOpen64(path.c_str());
    ASSERT_NE(uf, nullptr);
    std::vector<std::pair<std::string, std::string>> seen;
    // An error ends the loop just as the end of the list does, but then entries are missing from
    // seen and the comparison fails.
    for (int r = unzGoToFirstFile(uf); r == UNZ_OK; r = unzGoToNextFile(uf)) {
        char name[300];
        unz_file_info64 info;
        ASSERT_EQ(unzGetCurrentFileInfo64(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        ASSERT_EQ(unzOpenCurrentFile(uf), UNZ_OK);
        std::string data(info.uncompressed_size, '\0');
        if (!data.empty()) {
            EXPECT_EQ(unzReadCurrentFile(uf, data.data(), static_cast<unsigned>(data.size())),
                      static_cast<int>(data.size()));
        }
        // minizip reports a CRC mismatch here, on closing an entry that has been read to its end.
        EXPECT_EQ(unzCloseCurrentFile(uf), UNZ_OK) << "CRC of " << name;
        seen.emplace_back(name, data);
    }
    unzClose(uf);
    std::remove(path.c_str());
    std::vector<std::pair<std::string, std::string>> expected = {{"p_card2/c001.dat", big},
                                                                 {"stored.txt", "kept as it is"},
                                                                 {"p_gift/", ""},
                                                                 {"../outside.txt", "refuse me"}};
    // Order counts too. The folder comes back with a trailing slash and no data, and the name with
    // ../ is kept unchanged.
    EXPECT_EQ(seen, expected);
    EXPECT_LT(bytes.size(), big.size()) << "deflated";
}

} // namespace
