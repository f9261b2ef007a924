// Round trips to the stand-in server on loopback: one blocking POST, and one
// one-at-a-time call handed over by the 0.1 s poll while the director steps
// on a real 60 Hz clock. Each reports the median (and the mean and the
// worst) of single round trips in seconds.

#include "AppGlobals.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "zrserver/Server.h"

#include "gx/core/AutoreleasePool.h"
#include "gx/scene/Director.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Both benchmarks build a Setup, which starts the server and points the address and cookie-file
// globals at it before any request goes out. Each then keeps its own stopwatch around the round
// trip, apart from the library's timing of the whole loop, and collects one sample per iteration.
// The samples end up in report(), which turns them into counters. A failed trip stops the loop,
// and what was gathered so far is still reported.
const char* kBody =
    "fm_playerkey=guest.1234567890&fm_device_type=AOS&fm_device_name=desktop&fm_clientver=4.1";

// A started server, the globals pointing at it, and a private cookie file.
struct Setup {
    zrserver::Server server;
    std::string dir;
    Setup() {
        server.start();
        server.addJson("/login/Login.php", "{\"result\":1,\"mem_data\":{\"mem_nick\":\"Bench\"}}");
        dir = (std::filesystem::temp_directory_path() / "zrbench-network").string();
        std::filesystem::create_directories(dir);
        g_strDomain = server.baseUrl();
        sCookieFile = dir + "/zrcookie.txt";
        gx::Director::getInstance()->reset();
    }
    // The folder goes last, since the cookie file lives in it and the network side is shut down
    // first.
    ~Setup() {
        server.stop();
        gx::Director::getInstance()->reset();
        ZRNetwork::cleanupShared();
        std::filesystem::remove_all(dir);
    }
};

// Takes the samples by value because sorting reorders them. The median is the element at size / 2:
// with 300 samples that is index 150, the upper of the two middle ones.
void report(benchmark::State& state, std::vector<double> seconds) {
    // An empty list has no last element and would divide by zero below.
    if (seconds.empty())
        return;
    std::sort(seconds.begin(), seconds.end());
    double sum = 0;
    for (double s : seconds)
        sum += s;
    state.counters["median_s"] = seconds[seconds.size() / 2];
    state.counters["mean_s"] = sum / static_cast<double>(seconds.size());
    state.counters["max_s"] = seconds.back();
}

void BM_BlockingPost(benchmark::State& state) {
    Setup setup;
    std::string url = g_strDomain + "/login/Login.php";
    std::vector<double> times;
    for (auto _ : state) {
        auto start = Clock::now();
        ZRNetwork* reply = ZRNetwork::loadJSONSynchronous(url.c_str(), kBody);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (!reply) {
            state.SkipWithError("no reply");
            break;
        }
        // Nothing in this loop steps the director, so the pool is drained by hand, or autoreleased
        // objects would pile up over the run. This falls outside the sample above.
        gx::AutoreleasePool::instance().drain();
    }
    report(state, times);
}
BENCHMARK(BM_BlockingPost)->Iterations(300)->Unit(benchmark::kMillisecond);

struct Screen : gx::Ref {
    void finish(gx::Ref* sender) {
        // The cast is unchecked, so this may only be registered for calls whose sender is a
        // ZRNetwork.
        done = true;
        ok = static_cast<ZRNetwork*>(sender)->m_nStatus == ENETWORK_OK;
    }
    bool done = false;
    bool ok = false;
};

void BM_PolledCall(benchmark::State& state) {
    Setup setup;
    gx::Director* director = gx::Director::getInstance();
    auto* api = new ZRRequestAPI();
    Screen screen;
    std::string url = g_strDomain + "/login/Login.php";
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    std::vector<double> times;
    for (auto _ : state) {
        // Still true from the previous iteration; left so, the wait loop would end before a single
        // step.
        screen.done = false;
        if (api->Call(&screen, GX_CALLO(Screen::finish), url, kBody) != 0) {
            state.SkipWithError("busy");
            break;
        }
        auto start = Clock::now();
        auto last = start;
        while (!screen.done) {
            // Counted from the actual last wake-up, so a late frame shifts the next ones instead
            // of being caught up. The director gets the time that really passed.
            std::this_thread::sleep_until(last + frame);
            auto now = Clock::now();
            director->step(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (!screen.ok) {
            state.SkipWithError("failed transfer");
            break;
        }
    }
    api->release();
    report(state, times);
}
// The loop mostly sleeps, so CPU time would miss nearly all of the wait.
BENCHMARK(BM_PolledCall)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
