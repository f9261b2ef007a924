/*
 * Turns zr-host's command line into the fields of HostOptions. parse() walks the arguments once;
 * its local helpers next, time and text fetch an option's value, check it and report a bad one on
 * stderr, and the first error ends the parse. Rules that involve two options are checked after the
 * loop, so the order on the command line does not matter to them. Last of all, a monkey run
 * without a length gets its default one.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A finite number that is the whole text.
bool parseSeconds(const char* text, float& out) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    // strtod also reads "nan" and "inf", hence the isfinite test: a NaN would slip through the
    // lower bound in parse(), as comparisons with it are false. "1.5s" is refused because end
    // stops at the "s", and an empty text because end never moves. The limit of 1e7 either way
    // keeps the value well inside a float's range.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v > 1e7 || v < -1e7)
        return false;
    out = static_cast<float>(v);
    return true;
}

} // namespace

void HostOptions::printUsage(std::FILE* to) {
    // The text is itself the format string, so a percent sign added to it must be written twice.
    // Defaults such as 640x960, 0.5 and 120 are typed in by hand; change them together with the
    // fields and kMonkeySeconds in HostOptions.h.
    std::fprintf(to, "usage: zr-host [options]\n"
                     "  --window WxH        window (frame) size in pixels (default 640x960)\n"
                     "  --headless          run on a virtual clock as fast as possible, no window (default)\n"
                     "  --realtime          open a window and play at 60 frames a second (needs a display)\n"
                     "  --mute              no sound in the window\n"
                     "  --seconds N         stop after N seconds of game time\n"
                     "  --script FILE       timed input, one command a line\n"
                     "  --do 'CMD; CMD'     timed input on the command line (after --script's)\n"
                     "  --seed N            the game's random draws start from N, not the clock\n"
                     "  --monkey SEED       then play at random for --seconds (default 120); non-zero\n"
                     "                      exit on a crash or a stuck game, with the seed printed\n"
                     "  --server URL        game server (default: an embedded stand-in server)\n"
                     "  --scenario NAME     scenario of the embedded server (default smoke), or a\n"
                     "                      scenario file FILE.json; its\n"
                     "                      \"device\" part also sets up the device (with --server too)\n"
                     "  --data DIR          the device's private data folder (default: a fresh one,\n"
                     "                      removed at the end)\n"
                     "  --stored-key KEY    the player key the device holds from an earlier run, in place\n"
                     "                      of the scenario's (\"guest\": a guest key of this device)\n"
                     "  --quiet             no screen log\n"
                     "  --verbose           the module's and engine's log lines on stderr\n"
                     "  --log FILE          those lines into FILE instead\n"
                     "  --tree              the scene tree at the end\n"
                     "  --requests          the embedded server's record of requests at the end\n"
                     "  --screenshot FILE   a PNG of the last frame (headless: drawn off-screen)\n"
                     "  --screenshot-at S   take --screenshot after S seconds of game time instead\n"
                     "  --screenshots DIR   a PNG of every screen reached, listed in DIR/screens.txt\n"
                     "  --settle S          seconds after a screen change before its PNG (default 0.5)\n"
                     "  --slow-patch S      the embedded server holds each patch archive S seconds\n"
                     "  --store ANSWER      the store answers purchases: success, cancel or error\n"
                     "                      (default: the scenario's \"device\" part, else success)\n"
                     "  --help              this text\n"
                     "script commands (points: the 640x960 design space, origin at the top left):\n"
                     "  wait S | tap X Y | drag X1 Y1 X2 Y2 [S] | swipe left|right|up|down [S] |\n"
                     "  tap-text TEXT | tap-id N | tap-node NAME | type TEXT | back |\n"
                     "  wait-screen NAME [S] | shot FILE | dump | quit\n"
                     "  tap-text, tap-id, tap-node and type wait up to 30 s of game time.\n");
}

// Fields are written as the options are read, so after false the object may hold part of the
// command line and should not be used. A repeated option replaces its earlier value, except --do,
// which adds to it.
bool HostOptions::parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it as an option. Whatever follows is
        // taken, even a text that starts with "--": "--script --mute" names a script file
        // "--mute".
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zr-host: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        // An option of seconds: a number, at least `least` (or above it).
        auto time = [&](const char* what, float& out, float least, bool above) {
            const char* v = next(what);
            if (!v)
                return false;
            float t = 0;
            // With least 0, `above` decides whether zero itself passes: "--seconds 0" is refused,
            // while "--settle 0" is accepted. out is written only after the check, so a refused
            // value leaves the default in place.
            if (!parseSeconds(v, t) || t < least || (above && t == least)) {
                std::fprintf(stderr, "zr-host: %s wants seconds %s %g, not \"%s\"\n", what,
                             above ? "above" : "of at least", least, v);
                return false;
            }
            out = t;
            return true;
        };
        auto text = [&](const char* what, std::string& out) {
            const char* v = next(what);
            if (!v)
                return false;
            // Refused because an empty field stands for "not given" in several options: an empty
            // --server would quietly select the embedded server.
            if (!*v) {
                std::fprintf(stderr, "zr-host: %s wants a value, not an empty one\n", what);
                return false;
            }
            out = v;
            return true;
        };
        const char* v = nullptr;
        if (a == "--window") {
            char tail = 0;
            if (!(v = next("--window")))
                return false;
            // The trailing %c catches leftovers: "640x960" fills two items and passes, "640x960px"
            // fills three and "640x" only one, and both are refused. sscanf writes straight into
            // width and height, so they may have changed even when the option is refused.
            if (std::sscanf(v, "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 || height <= 0 ||
                width > 8192 || height > 8192) {
                std::fprintf(stderr, "zr-host: --window wants WxH (1..8192 each), not \"%s\"\n", v);
                return false;
            }
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--realtime") {
            headless = false;
        } else if (a == "--seconds") {
            if (!time("--seconds", seconds, 0, true))
                return false;
        } else if (a == "--script") {
            if (!text("--script", scriptFile))
                return false;
        } else if (a == "--do") {
            if (!(v = next("--do")))
                return false;
            // The newline keeps the commands of one --do apart from those of the next, so the
            // option can be given several times.
            script += std::string(v) + "\n";
        } else if (a == "--server") {
            if (!text("--server", serverUrl))
                return false;
        } else if (a == "--scenario") {
            if (!text("--scenario", scenario))
                return false;
        } else if (a == "--data") {
            if (!text("--data", dataDir))
                return false;
        } else if (a == "--stored-key") {
            if (!text("--stored-key", storedKey))
                return false;
        } else if (a == "--log") {
            if (!text("--log", logFile))
                return false;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--tree") {
            dumpTree = true;
        } else if (a == "--no-tree") {
            dumpTree = false;
        } else if (a == "--requests") {
            printRequests = true;
        } else if (a == "--mute") {
            mute = true;
        } else if (a == "--seed") {
            if (!(v = next("--seed")))
                return false;
            char* end = nullptr;
            errno = 0;
            const long seed = std::strtol(v, &end, 10);
            // The *v test is for an empty text, where nothing is converted and *end is '\0' as
            // well. "12x" fails on the "x", and a number too large for a long on ERANGE. Negative
            // seeds are accepted.
            if (!*v || *end != '\0' || errno == ERANGE) {
                std::fprintf(stderr, "zr-host: --seed wants a whole number, not \"%s\"\n", v);
                return false;
            }
            // A separate flag, because 0 is a valid seed and gameSeed alone could not show that
            // one was given.
            fixedSeed = true;
            gameSeed = seed;
        } else if (a == "--monkey") {
            if (!(v = next("--monkey")))
                return false;
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(v, &end, 10);
            // strtoull would turn "-1" into 18446744073709551615 without an error, so a text
            // starting with a minus is refused explicitly.
            if (!*v || *end != '\0' || errno == ERANGE || *v == '-') {
                std::fprintf(stderr,
                             "zr-host: --monkey wants a seed (a whole number of 0 or more), not \"%s\"\n", v);
                return false;
            }
            monkey = true;
            monkeySeed = seed;
        } else if (a == "--screenshot") {
            if (!text("--screenshot", screenshot))
                return false;
        } else if (a == "--screenshot-at") {
            // 0 is a valid time here; the field's default of -1 is what marks the option as not
            // given.
            if (!time("--screenshot-at", screenshotAt, 0, false))
                return false;
        } else if (a == "--screenshots") {
            if (!text("--screenshots", screenshotDir))
                return false;
        } else if (a == "--settle") {
            if (!time("--settle", settle, 0, false))
                return false;
        } else if (a == "--slow-patch") {
            if (!time("--slow-patch", slowPatch, 0, false))
                return false;
        } else if (a == "--store") {
            if (!text("--store", store))
                return false;
            // An empty answer never gets this far, since text() refuses it; leaving the option out
            // is the way to let the scenario decide.
            if (store != "success" && store != "cancel" && store != "error") {
                std::fprintf(stderr, "zr-host: --store wants success, cancel or error\n");
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            // Returns at once: later arguments are not read and the checks below are skipped. The
            // result is true, so the caller has to look at helpShown before it starts a run. A bad
            // option ahead of --help still fails first.
            printUsage(stdout);
            helpShown = true;
            return true;
        } else {
            std::fprintf(stderr, "zr-host: unknown option %s (zr-host --help lists them)\n", a.c_str());
            return false;
        }
    }
    // A hold of 0 is the same as none, so "--slow-patch 0" may stand beside --server.
    if (slowPatch > 0 && !serverUrl.empty()) {
        std::fprintf(stderr,
                     "zr-host: --slow-patch holds the embedded server's archives; not with --server\n");
        return false;
    }
    // Tests for 0 or more, so that "--screenshot-at 0" without a file is refused too.
    if (screenshotAt >= 0 && screenshot.empty()) {
        std::fprintf(stderr, "zr-host: --screenshot-at needs --screenshot FILE\n");
        return false;
    }
    if (monkey && !headless) {
        std::fprintf(stderr, "zr-host: --monkey plays headless; not with --realtime\n");
        return false;
    }
    // --seconds accepts only values above 0, so 0 here means it was not given. Random play has no
    // end of its own as a script has, so it gets kMonkeySeconds.
    if (monkey && seconds <= 0)
        seconds = kMonkeySeconds;
    return true;
}
