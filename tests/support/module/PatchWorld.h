#pragma once
// A world for the patcher and the downloaders: the databases installed (a
// DatabaseWorld) and a started stand-in server that plays both the patch
// server and the game server. The folder globals point into the world's
// writable folder (data folder, download folder, the two picture folders,
// which exist), the cookie file is there too, g_strDomain is the server, and
// the server settings name it as the patch server, as the primary game
// server (primaryDomain()) and, under another host name, as the secondary
// one (secondaryDomain()). The patch check starts as the title sets it: not
// a test client, connect-server 0.
//
// Afterwards the patcher is destroyed, the server stopped, and a download or
// request still running is a test failure; every global is put back. Main
// thread only.

#include "DatabaseWorld.h"

#include "zrserver/Server.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zrtest {

class PatchWorld : public DatabaseWorld {
public:
    static constexpr const char* kPatchFolder = "/uj/live/patch/files/";

    PatchWorld();
    ~PatchWorld();

    zrserver::Server& server() { return m_server; }
    std::string primaryDomain() const { return m_primary; }
    std::string secondaryDomain() const { return m_secondary; }
    // The server path and the full URL of a file of the patch folder.
    static std::string patchPath(const std::string& name) { return kPatchFolder + name; }
    std::string patchURL(const std::string& name) const;
    // Serves bytes in the patch folder ("patch.ini" or an archive).
    void servePatchFile(const std::string& name, const std::string& bytes);

    // Steps frames until pred() holds, sleeping a little between frames so
    // that worker threads get on; false after `realSeconds`.
    template <class Pred> bool stepUntil(Pred pred, double realSeconds = 30.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    // Waits (real time) until pred() holds, without stepping.
    template <class Pred> static bool waitFor(Pred pred, double realSeconds = 30.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Files.
    static std::string readFile(const std::string& path);
    static bool writeFile(const std::string& path, const std::string& bytes);
    static bool exists(const std::string& path);
    // Every entry below dir, relative and sorted ("" dir: none).
    static std::vector<std::string> listTree(const std::string& dir);
    // Bytes that do not compress, the same for the same seed.
    static std::string noise(size_t size, unsigned seed);

private:
    zrserver::Server m_server;
    std::string m_primary;
    std::string m_secondary;
    struct Saved;
    Saved* m_saved;
};

} // namespace zrtest
