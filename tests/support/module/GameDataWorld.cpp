/*
 * Redirects the game-data and network globals to a local server and the test's own folder, and
 * restores them at the end. The initialiser list saves the old values before the body overwrites
 * them. Scenario files serve two uses: loadScenario loads one into the running server, while
 * scenarioReply reads a reply straight from the merged text.
 */
#include "GameDataWorld.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "network/ZRNetwork.h"
#include "zrserver/Scenario.h"

#include <chrono>
#include <cjson/cJSON.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace zrtest {

GameDataWorld::GameDataWorld()
    : m_savedDomain(g_strDomain), m_savedCookieFile(sCookieFile), m_savedWriteDir(ZRUTIL::g_sWriteDir) {
    // Drops an instance left from earlier, so that the next GetInst does not return its data.
    ZRGameData::Release();
    ZRUTIL::g_sWriteDir = writableDir();
    if (!m_server.start())
        ADD_FAILURE() << "the stand-in server does not start";
    // The address is read only after start has run.
    g_strDomain = m_server.baseUrl();
    sCookieFile = writableDir() + "zrcookie.txt";
    ZRNetwork::cleanupShared();
}

GameDataWorld::~GameDataWorld() {
    ZRGameData::Release();
    m_server.stop();
    // Blocking transfers end before their call returns; only others' workers could remain.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits for network workers to finish before the globals change under them, but gives up after
    // 30 seconds so that a stuck worker cannot hang the run.
    while (ZRNetwork::workerCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    step();
    g_strDomain = m_savedDomain;
    sCookieFile = m_savedCookieFile;
    ZRUTIL::g_sWriteDir = m_savedWriteDir;
    ZRNetwork::cleanupShared();
}

bool GameDataWorld::loadScenario(const std::string& name) {
    std::string error;
    if (zrserver::Scenario::load(zrserver::Scenario::pathFor(name), m_server, &error))
        return true;
    ADD_FAILURE() << "scenario " << name << ": " << error;
    return false;
}

std::string GameDataWorld::scenarioReply(const std::string& name, const std::string& path) {
    cJSON* root = cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor(name)).c_str());
    const cJSON* endpoints = cJSON_GetObjectItemCaseSensitive(root, "endpoints");
    // cJSON lookups return null for a null object, so unparsable text, a missing endpoint and a
    // missing reply all end in the failure branch below.
    const cJSON* reply =
        cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(endpoints, path.c_str()), "reply");
    std::string out;
    if (char* printed = reply ? cJSON_PrintUnformatted(reply) : nullptr) {
        out = printed;
        cJSON_free(printed);
    } else {
        ADD_FAILURE() << "scenario " << name << " has no reply for " << path;
    }
    // The reply is part of the root's tree, so the root is deleted only after the reply has been
    // printed and copied.
    cJSON_Delete(root);
    return out;
}

} // namespace zrtest
