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
//   GET  <prefix>/<app id>/scores?access_token=T    {"data": [{"user": {"id", "name"}, "score",
//                                               "application"}]}: the user of T and those of his
//                                               friends who play (when the setup has an app id)
//   GET  <prefix>/<id>?fields=friends.fields(name,picture)&access_token=T
//                                               {"id", "friends": {"data": [{"name", "id",
//                                               "picture": {"data": {"url"}}}]}} for the user of
//                                               T, who must be <id>
//
// An unknown or missing token, a wrong client or grant, answers HTTP 400 with
// {"error": {"message", "type": "OAuthException", "code": 190}}; an id
// without a user is not routed (the server's 404). A picture given as a path
// ("/graph/pictures/77.jpg") is answered as a URL on the host the request
// came to; the picture's bytes are whatever the server serves there. Any
// thread.

#include <string>
#include <utility>
#include <vector>

namespace zrserver {

class Server;

struct GraphUser {
    GraphUser(std::string id = "", std::string accessToken = "", std::string picture = "")
        : id(std::move(id)), accessToken(std::move(accessToken)), picture(std::move(picture)) {}

    std::string id;
    // The user access token the plug-in hands out for this user.
    std::string accessToken;
    // The picture URL, or a path on this server.
    std::string picture;
    // The name ("Player <id>" when empty), the ids of the user's friends
    // (users of the setup), and whether the user plays the app (has a score).
    std::string name;
    std::vector<std::string> friends;
    bool plays = false;
};

struct GraphSetup {
    std::string prefix = "/graph";
    std::vector<GraphUser> users;
    // Handed out by the token request; the scores and v2.0 pictures need it.
    std::string appToken = "graph-app-token";
    // The app whose players the scores route lists; none without it.
    std::string appId;
    // When set, the token request must name exactly these.
    std::string clientId;
    std::string clientSecret;
    // A path the server routes already keeps its route: a scenario's Graph
    // API gives way to one a test has set up itself, whichever came first.
    bool keepRouted = false;
};

void addGraphRoutes(Server& server, const GraphSetup& setup);

} // namespace zrserver
