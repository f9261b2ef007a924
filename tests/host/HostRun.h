#pragma once
// Runs zr-host as a program for the host's tests: the arguments as a shell
// would take them, what it printed and how it ended.

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct HostOutput {
    int exitCode = -1; // -1: ended by a signal
    std::string output;
};

// zr-host with the arguments (quoted by the caller), after the prefix (an
// env, say); stdout and stderr together unless streams says otherwise.
inline HostOutput runHost(const std::string& args, const std::string& prefix = "",
                          const std::string& streams = "2>&1") {
    const std::string command = prefix + std::string(ZR_BUILD_DIR) + "/host/zr-host " + args + " " + streams;
    HostOutput run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        run.output.append(buf, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
