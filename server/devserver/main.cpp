// zr-devserver: runs the stand-in server with one scenario until interrupted.
//   zr-devserver --scenario NAME [--port N] [--scenario-dir DIR]

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: zr-devserver --scenario NAME [--port N] [--scenario-dir DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string scenario, folder;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (arg == "--scenario") {
            scenario = argv[++i];
        } else if (arg == "--port") {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 0 || n > 65535)
                return usage();
            port = static_cast<int>(n);
        } else if (arg == "--scenario-dir") {
            folder = argv[++i];
        } else {
            return usage();
        }
    }
    if (scenario.empty())
        return usage();

    // Block the stop signals before any thread starts, then wait for one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    zrserver::Server server;
    std::string error;
    if (!zrserver::Scenario::load(zrserver::Scenario::pathFor(scenario, folder), server, &error)) {
        std::fprintf(stderr, "zr-devserver: %s\n", error.c_str());
        return 1;
    }
    if (!server.start(port)) {
        std::fprintf(stderr, "zr-devserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%s\n", server.baseUrl().c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
    return 0;
}
