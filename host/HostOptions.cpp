#include "HostOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

void HostOptions::printUsage() {
    std::fprintf(stderr,
                 "usage: zr-host [options]\n"
                 "  --window WxH        window (frame) size in pixels (default 640x960)\n"
                 "  --headless          run on a virtual clock as fast as possible, no window (default)\n"
                 "  --realtime          open a window and play at 60 frames a second (needs a display)\n"
                 "  --mute              no sound in the window\n"
                 "  --seconds N         stop after N seconds of game time\n"
                 "  --script FILE       timed input, one command a line\n"
                 "  --do 'CMD; CMD'     timed input on the command line\n"
                 "  --server URL        game server (default: an embedded stand-in server)\n"
                 "  --scenario NAME     scenario of the embedded server (default smoke); its\n"
                 "                      \"device\" part also sets up the device (with --server too)\n"
                 "  --data DIR          the device's private data folder (default: a fresh one)\n"
                 "  --stored-key KEY    the player key the device holds from an earlier run, in place\n"
                 "                      of the scenario's (\"guest\": a guest key of this device)\n"
                 "  --quiet             no screen log\n"
                 "  --no-tree           no scene tree at the end\n"
                 "  --screenshot FILE   a PNG of the last frame (headless: drawn off-screen)\n"
                 "  --screenshot-at S   take --screenshot after S seconds of game time instead\n"
                 "  --screenshots DIR   a PNG of every screen reached, listed in DIR/screens.txt\n"
                 "  --settle S          seconds after a screen change before its PNG (default 0.5)\n"
                 "  --slow-patch S      the embedded server holds each patch archive S seconds\n"
                 "script commands: wait S | tap X Y | tap-text TEXT | tap-id N | tap-node NAME |\n"
                 "                 type TEXT | back | wait-screen CLASS [S] | shot FILE | dump | quit\n");
}

bool HostOptions::parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zr-host: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        const char* v = nullptr;
        if (a == "--window") {
            if (!(v = next("--window")) || std::sscanf(v, "%dx%d", &width, &height) != 2 || width <= 0 ||
                height <= 0) {
                std::fprintf(stderr, "zr-host: --window wants WxH\n");
                return false;
            }
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--realtime") {
            headless = false;
        } else if (a == "--seconds") {
            if (!(v = next("--seconds")))
                return false;
            seconds = static_cast<float>(std::atof(v));
        } else if (a == "--script") {
            if (!(v = next("--script")))
                return false;
            scriptFile = v;
        } else if (a == "--do") {
            if (!(v = next("--do")))
                return false;
            script += std::string(v) + ";";
        } else if (a == "--server") {
            if (!(v = next("--server")))
                return false;
            serverUrl = v;
        } else if (a == "--scenario") {
            if (!(v = next("--scenario")))
                return false;
            scenario = v;
        } else if (a == "--data") {
            if (!(v = next("--data")))
                return false;
            dataDir = v;
        } else if (a == "--stored-key") {
            if (!(v = next("--stored-key")))
                return false;
            storedKey = v;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--no-tree") {
            dumpTree = false;
        } else if (a == "--mute") {
            mute = true;
        } else if (a == "--screenshot") {
            if (!(v = next("--screenshot")))
                return false;
            screenshot = v;
        } else if (a == "--screenshot-at") {
            if (!(v = next("--screenshot-at")))
                return false;
            screenshotAt = static_cast<float>(std::atof(v));
            if (screenshotAt < 0) {
                std::fprintf(stderr, "zr-host: --screenshot-at wants seconds of 0 or more\n");
                return false;
            }
        } else if (a == "--screenshots") {
            if (!(v = next("--screenshots")))
                return false;
            screenshotDir = v;
        } else if (a == "--settle") {
            if (!(v = next("--settle")))
                return false;
            settle = std::max(0.0f, static_cast<float>(std::atof(v)));
        } else if (a == "--slow-patch") {
            if (!(v = next("--slow-patch")))
                return false;
            slowPatch = static_cast<float>(std::atof(v));
            if (slowPatch < 0) {
                std::fprintf(stderr, "zr-host: --slow-patch wants seconds of 0 or more\n");
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            printUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "zr-host: unknown option %s\n", a.c_str());
            printUsage();
            return false;
        }
    }
    if (slowPatch > 0 && !serverUrl.empty()) {
        std::fprintf(stderr,
                     "zr-host: --slow-patch holds the embedded server's archives; not with --server\n");
        return false;
    }
    if (screenshotAt >= 0 && screenshot.empty()) {
        std::fprintf(stderr, "zr-host: --screenshot-at needs --screenshot FILE\n");
        return false;
    }
    return true;
}
