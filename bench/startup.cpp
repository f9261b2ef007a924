// Start-up to the title: the wall time from starting zr-host (headless) to
// its screen log reporting the title scene running, with the databases and
// the patch archive already installed on the device by a first run, against
// a stand-in server on loopback. Prints the median and the fastest of the
// rounds (target: a median under 150 ms).

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 15;

// Runs zr-host with the arguments; returns the seconds until a line of its
// output contained `marker` (negative when none did or it failed).
double TimeToLine(const std::vector<std::string>& arguments, const std::string& marker) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    std::string program = ZR_HOST_BIN;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    double seconds = -1;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        if (seconds < 0 && pending.find(marker) != std::string::npos)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Only the tail can still hold a marker that is cut in two.
        if (pending.size() > 2 * marker.size())
            pending.erase(0, pending.size() - marker.size());
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return seconds;
}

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
    install.insert(install.end(), {"--do", "tap-id 75; tap-id 75; tap-id 75; wait-screen btn.title.start 30; quit"});
    if (TimeToLine(install, title) < 0) {
        std::fprintf(stderr, "bench_startup: the installing run did not reach the title\n");
        return 1;
    }

    std::vector<std::string> run = common;
    run.insert(run.end(), {"--do", "wait-screen gsMainMenu 30; quit"});
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        double t = TimeToLine(run, title);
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
