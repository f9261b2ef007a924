#pragma once
// The network a scout screen asks as it opens, for the tests of what runs
// on it (the reveal, the gift overlay): a stand-in server answering its
// offer list and its rank ticker with nothing to show, a request client of
// its own in g_pAPICall and g_strDomain pointing at the server while the
// object lives. Settle steps the world until the screen's two requests are
// in, so that no waiting layer is left up. Main thread only.

#include "ServerWorld.h"
#include "World.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "shop/layerSelectGacha.h"

#include "zrserver/Server.h"

#include <gtest/gtest.h>

#include <string>

namespace zrtest {

class ScoutNet {
public:
    ScoutNet() : m_savedDomain(g_strDomain), m_savedAPI(g_pAPICall) {
        m_server.addJson(layerSelectGacha::kListPath,
                         R"({"result":1,"banner_data":[],"gacha_count":"0","gacha_data":[]})");
        m_server.addJson(layerSelectGacha::kRankPath, R"({"result":1,"rank_data_count":"0","rank_data":[]})");
        if (!m_server.start())
            ADD_FAILURE() << "the stand-in server does not start";
        g_strDomain = m_server.baseUrl();
        g_pAPICall = new ZRRequestAPI();
    }
    ~ScoutNet() {
        m_server.stop();
        ServerWorld::waitForWorkers();
        g_pAPICall->release();
        g_pAPICall = m_savedAPI;
        g_strDomain = m_savedDomain;
    }
    ScoutNet(const ScoutNet&) = delete;
    ScoutNet& operator=(const ScoutNet&) = delete;

    // Steps until the offer list and the first rank request were answered
    // and handed over.
    void Settle(World& world, layerSelectGacha* screen) {
        for (int frame = 0; frame < 600; ++frame) {
            ServerWorld::waitForWorkers();
            world.step();
            if (m_server.requestsTo(layerSelectGacha::kRankPath).size() > 0 && !screen->IsRequesting() &&
                ZRNetwork::workerCount() == 0 && !ZRGameData::GetInst()->m_bWaiting)
                return;
        }
        ADD_FAILURE() << "the scout screen's requests did not come back";
    }

    zrserver::Server& server() { return m_server; }

private:
    zrserver::Server m_server;
    std::string m_savedDomain;
    ZRRequestAPI* m_savedAPI;
};

} // namespace zrtest
