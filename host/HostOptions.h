#pragma once
// zr-host's command line.

#include <string>

struct HostOptions {
    int width = 640;
    int height = 960;
    bool headless = true;
    // Virtual seconds to run (0: until the script ends or the game quits).
    float seconds = 0;
    std::string scriptFile;
    // Inline script lines, ";" between commands.
    std::string script;
    // Game server base URL; empty: the embedded stand-in server.
    std::string serverUrl;
    std::string scenario = "smoke";
    // The private data folder of the "device"; empty: a fresh temporary one.
    std::string dataDir;
    bool quiet = false;
    bool dumpTree = true;

    // False (with a message on stderr) for a bad command line.
    bool parse(int argc, char** argv);
    static void printUsage();
};
