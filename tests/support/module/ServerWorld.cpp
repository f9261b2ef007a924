/*
 * Runs one local server beside a test world and points the network globals at it. The initialiser
 * list saves the old domain and cookie file before the body overwrites them, and the destructor
 * restores them only after the workers have been waited for.
 */
#include "ServerWorld.h"

#include "AppGlobals.h"

#include <gtest/gtest.h>

namespace zrtest {

ServerWorld::ServerWorld() : m_savedDomain(g_strDomain), m_savedCookieFile(sCookieFile) {
    if (!m_server.start())
        ADD_FAILURE() << "the stand-in server does not start";
    m_cookieFile = m_world.writableDir() + "zrcookie.txt";
    g_strDomain = m_server.baseUrl();
    sCookieFile = m_cookieFile;
    ZRNetwork::cleanupShared();
}

ServerWorld::~ServerWorld() {
    // Stopping first cuts delayed replies short, so workers end quickly.
    m_server.stop();
    if (!waitForWorkers())
        ADD_FAILURE() << "a request thread is still running";
    m_world.step(); // hands the workers' last references back on the main thread
    g_strDomain = m_savedDomain;
    sCookieFile = m_savedCookieFile;
    ZRNetwork::cleanupShared();
}

std::string ServerWorld::url(const std::string& path) const {
    return g_strDomain + path;
}

bool ServerWorld::waitForWorkers(double realSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The count is read before the clock, so with no worker running the result is true even for a
    // limit of zero.
    while (ZRNetwork::workerCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace zrtest
