#pragma once
// A fresh world with a stand-in server for one module test: the server is
// started on 127.0.0.1, g_strDomain points at it and sCookieFile names
// "zrcookie.txt" in the world's writable folder. Afterwards the server is
// stopped, running transfers are waited for, the globals are put back and
// the in-memory cookies are forgotten. Main thread only.

#include "World.h"

#include "network/ZRNetwork.h"
#include "zrserver/Server.h"

#include <chrono>
#include <string>
#include <thread>

namespace zrtest {

class ServerWorld {
public:
    ServerWorld();
    ~ServerWorld();
    ServerWorld(const ServerWorld&) = delete;
    ServerWorld& operator=(const ServerWorld&) = delete;

    World& world() { return m_world; }
    zrserver::Server& server() { return m_server; }
    const std::string& cookieFile() const { return m_cookieFile; }
    // g_strDomain followed by the endpoint path.
    std::string url(const std::string& path) const;

    // Steps frames until handedOver() holds. While a worker transfer runs
    // the clock stands still and the helper waits for the worker (real
    // time, up to realSeconds), so a reply takes the virtual time of the
    // poll alone. False when virtualSeconds of stepping or realSeconds of
    // waiting passed first.
    template <class Pred>
    bool advanceUntilReply(Pred handedOver, float virtualSeconds = 2.0f, double realSeconds = 30.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        float stepped = 0;
        while (!handedOver()) {
            if (ZRNetwork::workerCount() > 0) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            if (stepped > virtualSeconds)
                return false;
            m_world.step();
            stepped += World::kFrame;
        }
        return true;
    }

    // Waits (real time) until no worker transfer runs.
    static bool waitForWorkers(double realSeconds = 30.0);

private:
    World m_world;
    zrserver::Server m_server;
    std::string m_cookieFile;
    std::string m_savedDomain;
    std::string m_savedCookieFile;
};

} // namespace zrtest
