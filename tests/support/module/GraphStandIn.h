#pragma once
// The Graph API for one test: the Facebook settings as the package ships
// them (data/resources/etc/facebook.ini) with the Graph base URL pointed at
// the server's "/graph/", the Graph routes (zrserver/GraphRoutes.h) on that
// server, and the Facebook interface's class-wide state cleared at both
// ends. Made after the world that owns the server, gone before it. Main
// thread only.

#include "zrserver/GraphRoutes.h"
#include "zrserver/Server.h"

#include "platform/ZRFacebookSettings.h"

#include <string>

namespace zrtest {

class GraphStandIn {
public:
    // The user of the default setup, as the plug-in and the Graph know them.
    static constexpr const char* kUserID = "77";
    static constexpr const char* kUserToken = "fb-user-token-77";
    static constexpr const char* kAppToken = "fb-app-token-5150";

    // User 77 with the picture path "/graph/pictures/77.jpg" (not served
    // unless a test serves it).
    static zrserver::GraphSetup DefaultSetup();

    explicit GraphStandIn(zrserver::Server& server, const zrserver::GraphSetup& setup = DefaultSetup());
    ~GraphStandIn();
    GraphStandIn(const GraphStandIn&) = delete;
    GraphStandIn& operator=(const GraphStandIn&) = delete;

    // The settings file the package ships.
    static std::string PackagedSettings();
    // The bytes of a w x h PNG picture of one colour.
    static std::string Picture(int w, int h, unsigned char red = 200);

private:
    ZRFacebookSettings m_saved;
};

} // namespace zrtest
