#pragma once
// zr-host's command line.

#include <cstdint>
#include <cstdio>
#include <string>

struct HostOptions {
    int width = 640;
    int height = 960;
    // Headless: a virtual clock as fast as possible, no window (and no SDL).
    // Otherwise a window of the frame size at 60 frames a second.
    bool headless = true;
    // Virtual seconds to run (0: until the script ends or the game quits).
    float seconds = 0;
    std::string scriptFile;
    // Inline script lines, ";" between commands; run after the file's.
    std::string script;
    // Game server base URL; empty: the embedded stand-in server.
    std::string serverUrl;
    std::string scenario = "smoke";
    // The private data folder of the "device"; empty: a fresh temporary one.
    std::string dataDir;
    // The player key the device holds from an earlier run, in place of the
    // scenario device's "stored_key" (empty: the scenario's).
    std::string storedKey;
    bool quiet = false;
    // The scene tree at the end; the embedded server's record of requests.
    bool dumpTree = false;
    bool printRequests = false;
    // The module's and engine's log lines: on stderr (verbose), into a file,
    // or nowhere (the default).
    bool verbose = false;
    std::string logFile;
    // A PNG of the frame at the end of the run, or at screenshotAt seconds
    // of game time when that is 0 or more.
    std::string screenshot;
    float screenshotAt = -1;
    // A PNG per screen change in this folder (with screens.txt listing them),
    // taken settle seconds after the change or just before the next one.
    std::string screenshotDir;
    float settle = 0.5f;
    // A window without sound.
    bool mute = false;
    // Seconds the embedded server holds each patch archive before it
    // answers (0: at once), so that the download screen is seen.
    float slowPatch = 0;
    // How the device's store answers purchases ("success", "cancel",
    // "error"); empty: as the scenario's "device" part says, else success.
    std::string store;
    // Random play after the script (Monkey.h), for `seconds` (default 120).
    // The game's random draws start from this seed instead of the clock.
    bool fixedSeed = false;
    long gameSeed = 0;
    bool monkey = false;
    uint64_t monkeySeed = 0;

    static constexpr float kMonkeySeconds = 120;

    // Whether the run needs pixels (then headless runs draw off-screen).
    bool wantsPixels() const { return !screenshot.empty() || !screenshotDir.empty(); }

    // False (with a message on stderr) for a bad command line; --help
    // prints the usage on stdout and sets helpShown.
    bool parse(int argc, char** argv);
    bool helpShown = false;
    static void printUsage(std::FILE* to);
};
