// The whole first-run tutorial road: the wall time of zr-host (headless, on
// its virtual clock) playing host/scripts/new-player.txt from the terms
// through the 146 tutorial steps to the hub's arrival, on a fresh device
// against the stand-in server's new-player scenario on loopback. Each round
// installs the databases and the patch as a new player's first start does.
// Target: under 10 s a round in the release build.

#include "HostRun.h"

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void BM_TutorialRoad(benchmark::State& state) {
    zrserver::Server server;
    std::string why;
    if (!zrserver::Scenario::load(zrserver::Scenario::pathFor("new-player"), server, &why) ||
        !server.start()) {
        state.SkipWithError(("the stand-in server does not start: " + why).c_str());
        return;
    }
    const std::string script = std::string(ZR_SOURCE_DIR) + "/host/scripts/new-player.txt";
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-tutorial-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            break;
        }
        const std::string device = pattern + "/device";
        server.clearRecord();
        state.ResumeTiming();
        const double seconds =
            bench::HostTimeToLine({"--server", server.baseUrl(), "--scenario", "new-player", "--data", device,
                                   "--seed", "7", "--no-tree", "--script", script},
                                  "+ layerCheckAttendance");
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(pattern, ec);
        if (seconds < 0) {
            state.SkipWithError("the road did not reach the hub's arrival");
            break;
        }
        state.SetIterationTime(seconds);
        state.ResumeTiming();
    }
    server.stop();
}

BENCHMARK(BM_TutorialRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
