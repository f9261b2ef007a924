// zr-devserver: runs the stand-in server with one scenario until interrupted,
// printing its base URL and then a line per request it answers.
//   zr-devserver --scenario NAME [--port N] [--scenario-dir DIR] [--quiet]

#include "zrserver/RequestLog.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The caller picks the stream, so --help goes to stdout and mistakes go to stderr. The scenario
// names are read from the folder on each call.
void usage(std::FILE* to, const std::string& folder) {
    std::fprintf(to,
                 "usage: zr-devserver --scenario NAME [--port N] [--scenario-dir DIR] [--quiet]\n"
                 "  --scenario NAME     the scenario to serve: %s\n"
                 "  --port N            the port on 127.0.0.1 (default: one the system picks)\n"
                 "  --scenario-dir DIR  where the scenarios are (default: the project's)\n"
                 "  --quiet             no line per request\n"
                 "  --help              this text\n"
                 "Prints its base URL, then a line per request (method, path, form with keys and tokens\n"
                 "hidden, the reply's status and result); stops on Ctrl-C.\n",
                 zrserver::Scenario::namesIn(folder).c_str());
}

// Gives main its exit code for a command line mistake, 2, which callers can tell from the 1 of a
// scenario or port that fails later.
int bad(const std::string& why, const std::string& folder) {
    std::fprintf(stderr, "zr-devserver: %s\n", why.c_str());
    usage(stderr, folder);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string scenario, folder;
    int port = 0;
    bool quiet = false;
    // The folder first, so that messages list its scenarios.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--scenario-dir")
            folder = argv[i + 1];
    // The second pass handles everything else. It still steps over --scenario-dir and its value,
    // but stores nothing, as the first pass has done that.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout, folder);
            return 0;
        }
        if (arg == "--quiet") {
            quiet = true;
            continue;
        }
        // Past this check the option is one that takes a value, so the code below can read the
        // next argument without asking which option it has.
        if (arg != "--scenario" && arg != "--port" && arg != "--scenario-dir")
            return bad("unknown option " + arg, folder);
        if (i + 1 >= argc)
            return bad(arg + " needs a value", folder);
        const std::string value = argv[++i];
        if (arg == "--scenario") {
            scenario = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            // strtol leaves end at the first character it did not read, so "80x" stops at "x" and
            // is refused. A number too large for long comes back as LONG_MAX and fails the range
            // check. Refusing 0 keeps it free to mean that no port was given.
            if (value.empty() || *end != '\0' || n < 1 || n > 65535)
                return bad("--port wants a port number of 1..65535, not \"" + value + "\"", folder);
            port = static_cast<int>(n);
        }
    }
    if (scenario.empty())
        return bad("--scenario NAME is needed", folder);
    const std::string path = zrserver::Scenario::pathFor(scenario, folder);
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw; it counts as a missing
    // scenario.
    if (!fs::exists(path, ec)) {
        std::fprintf(stderr, "zr-devserver: there is no scenario \"%s\"; there are: %s\n", scenario.c_str(),
                     zrserver::Scenario::namesIn(folder).c_str());
        return 1;
    }

    // Block the stop signals before any thread starts, then wait for one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so Ctrl-C cannot end the process through one of them; the
    // signal stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    zrserver::Server server;
    std::string error;
    if (!zrserver::Scenario::load(path, server, &error)) {
        std::fprintf(stderr, "zr-devserver: scenario %s: %s\n", scenario.c_str(), error.c_str());
        return 1;
    }
    if (!quiet)
        server.setObserver([](const zrserver::Request& r, int status, const std::string& body) {
            std::printf("%s\n", zrserver::requestLine(r, status, body).c_str());
            // Piped output is buffered in blocks, so without the flush a reader would see requests
            // late.
            std::fflush(stdout);
        });
    if (!server.start(port)) {
        if (port)
            std::fprintf(stderr,
                         "zr-devserver: cannot listen on 127.0.0.1:%d: the port is in use "
                         "(another server?); give another --port, or none for a free one\n",
                         port);
        else
            std::fprintf(stderr, "zr-devserver: cannot listen on 127.0.0.1\n");
        return 1;
    }
    // Printed only after a successful start, because with port 0 the real port is not known
    // earlier.
    std::printf("%s\n", server.baseUrl().c_str());
    std::fflush(stdout);

    int sig = 0;
    // Takes the pending signal without running a handler, so main goes on to stop the server and
    // return 0.
    sigwait(&stopSignals, &sig);
    server.stop();
    return 0;
}
