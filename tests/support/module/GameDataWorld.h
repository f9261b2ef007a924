#pragma once
// A DatabaseWorld with a stand-in server for the game-data object: the
// server runs on 127.0.0.1 with g_strDomain pointing at it, sCookieFile in
// the world's folder, ZRUTIL::g_sWriteDir the world's folder (where the
// module keeps its private files) and a fresh ZRGameData. At the end the game data is
// released, the server stopped and the globals put back. Main thread only.

#include "DatabaseWorld.h"

#include "data/ZRGameData.h"
#include "zrserver/Server.h"

#include <string>

namespace zrtest {

class GameDataWorld : public DatabaseWorld {
public:
    GameDataWorld();
    ~GameDataWorld();

    zrserver::Server& server() { return m_server; }
    ZRGameData* data() { return ZRGameData::GetInst(); }
    // Loads server/scenarios/<name>.json; false, and a test failure, when it does not load.
    bool loadScenario(const std::string& name);
    // The reply of one endpoint in a scenario file, as text ("" and a test failure when missing).
    static std::string scenarioReply(const std::string& name, const std::string& path);

private:
    zrserver::Server m_server;
    std::string m_savedDomain;
    std::string m_savedCookieFile;
    std::string m_savedWriteDir;
};

} // namespace zrtest
