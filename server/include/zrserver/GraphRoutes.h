#pragma once
// The stand-in's Graph API: the paths the game's Facebook interface asks
// for, under a prefix of their own ("/graph" unless set), apart from the
// game endpoints. Installed on a server by a test or by a scenario's
// "graph" part; faults are injected on these paths as on any other
// ("/graph/me", "/graph/77/scores", ...).
//
//   GET  <prefix>/me?access_token=T             {"id", "name"} of the user of token T
//   GET  <prefix>/me?fields=...&access_token=T  {"id", "age_range", "gender", "location"}
//   GET  <prefix>/oauth/access_token?client_id=&client_secret=&grant_type=client_credentials
//                                               text "access_token=<app token>"
//   POST <prefix>/<id>/scores?access_token=A    body "score=N": text "true", and the state's
//                                               "graph_scores" object gets <id>: N
//   GET  <prefix>/<id>/?fields=picture,id       {"id", "picture": {"data": {"url"}}}
//   GET  <prefix>/v2.0/<id>/?fields=picture,id&access_token=A   the same, with the app token
//
// An unknown or missing token, a wrong client or grant, answers HTTP 400 with
// {"error": {"message", "type": "OAuthException", "code": 190}}; an id
// without a user is not routed (the server's 404). A picture given as a path
// ("/graph/pictures/77.jpg") is answered as a URL on the host the request
// came to; the picture's bytes are whatever the server serves there. Any
// thread.

#include <string>
#include <vector>

namespace zrserver {

class Server;

struct GraphUser {
    std::string id;
    // The user access token the plug-in hands out for this user.
    std::string accessToken;
    // The picture URL, or a path on this server.
    std::string picture;
};

struct GraphSetup {
    std::string prefix = "/graph";
    std::vector<GraphUser> users;
    // Handed out by the token request; the scores and v2.0 pictures need it.
    std::string appToken = "graph-app-token";
    // When set, the token request must name exactly these.
    std::string clientId;
    std::string clientSecret;
};

void addGraphRoutes(Server& server, const GraphSetup& setup);

} // namespace zrserver
