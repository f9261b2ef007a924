#pragma once
// Runs the desktop host (zr-host, headless on its virtual clock) from a
// benchmark and times it on the wall clock: from the start of the program to
// the first line of its screen log that holds a marker. The host's stderr
// is dropped. Main thread only.

#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Seconds until a line of zr-host's output contained `marker` (at the end of
// the run when `marker` is empty); negative when none did or the host
// failed.
inline double HostTimeToLine(const std::vector<std::string>& arguments, const std::string& marker) {
    using Clock = std::chrono::steady_clock;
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
        if (seconds < 0 && !marker.empty() && pending.find(marker) != std::string::npos)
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
    if (marker.empty())
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds;
}

} // namespace bench
