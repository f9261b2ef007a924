// Start-up to the title: the wall time from starting zr-host (headless) to
// its screen log reporting the title scene running, with the databases and
// the patch archive already installed on the device by a first run, against
// a stand-in server on loopback. Prints the median and the fastest of the
// rounds (target: a median under 150 ms).

#include "HostRun.h"

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;

} // namespace

int main() {
    zrserver::Server server;
    std::string why;
    if (!zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), server, &why) || !server.start()) {
        std::fprintf(stderr, "bench_startup: the stand-in server does not start: %s\n", why.c_str());
        return 1;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench_startup: no temporary folder\n");
        return 1;
    }
    const std::string data = pattern;
    const std::vector<std::string> common = {"--server", server.baseUrl(), "--scenario", "veteran", "--data",
                                             data,       "--no-tree"};
    const std::string title = "  + gsMainMenu";

    // The first run installs the databases and the patch archive; the start
    // button shows once the event banners and the web popup are closed.
    std::vector<std::string> install = common;
    install.insert(install.end(),
                   {"--do", "tap-id 75; tap-id 75; tap-id 75; wait-screen btn.title.start 30; quit"});
    if (bench::HostTimeToLine(install, title) < 0) {
        std::fprintf(stderr, "bench_startup: the installing run did not reach the title\n");
        return 1;
    }

    std::vector<std::string> run = common;
    run.insert(run.end(), {"--do", "wait-screen gsMainMenu 30; quit"});
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        double t = bench::HostTimeToLine(run, title);
        if (t < 0) {
            std::fprintf(stderr, "bench_startup: round %d did not reach the title\n", i + 1);
            return 1;
        }
        times.push_back(t);
    }
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);

    std::sort(times.begin(), times.end());
    std::printf("start-up to the title scene running (headless, installed), %d rounds\n", kRounds);
    std::printf("  median %7.1f ms   fastest %7.1f ms   slowest %7.1f ms   (target: median under 150 ms)\n",
                times[times.size() / 2] * 1000, times.front() * 1000, times.back() * 1000);
    return 0;
}
