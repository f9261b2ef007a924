/*
 * Serves a small Graph-style API from a fixed list of users, with replies built in cJSON.
 * addGraphRoutes copies the setup into shared storage and registers handlers that look users up by
 * token or id, then build the answer. User tokens open the profile, friends and players list,
 * while the app token opens score posts and the versioned picture path. Only posted scores change
 * the server state; the other handlers read the setup and the request alone. Refusals go through
 * oauthError, so clients see one error shape with status 400.
 */
#include "zrserver/GraphRoutes.h"

#include "zrserver/Server.h"

#include <cJSON.h>

#include <cstdlib>
#include <memory>

namespace zrserver {

namespace {

Reply oauthError(const std::string& message) {
    cJSON* root = cJSON_CreateObject();
    cJSON* error = cJSON_AddObjectToObject(root, "error");
    cJSON_AddStringToObject(error, "message", message.c_str());
    cJSON_AddStringToObject(error, "type", "OAuthException");
    cJSON_AddNumberToObject(error, "code", 190);
    // The printed text is a separate allocation that may be null, so it is copied into the string
    // before both it and the tree are released.
    char* text = cJSON_PrintUnformatted(root);
    std::string body = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(root);
    return Reply::json(body, 400);
}

// Takes ownership of the tree: it is deleted here, so callers must not touch json or its children
// afterwards. A failed print gives an empty string.
std::string printed(cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

// A query field (the form comes first in Request::field, and a POST's
// query may name a field its body holds too).
std::string query(const Request& request, const std::string& name) {
    for (const auto& [key, value] : request.queryFields)
        if (key == name)
            return value;
    // A missing field and an empty one both come back as "", which is why callers test tokens for
    // emptiness before comparing them.
    return "";
}

// The user whose token the request carries, or null.
const GraphUser* userOfToken(const std::vector<GraphUser>& users, const Request& request) {
    // An empty token matches nobody, so a user configured without an accessToken can't be picked
    // by a request that omits it. The loop runs to the end, so if two users share a token the
    // later one wins.
    const std::string token = query(request, "access_token");
    const GraphUser* user = nullptr;
    for (const GraphUser& u : users)
        if (!token.empty() && u.accessToken == token)
            user = &u;
    return user;
}

// The result points into the users vector and stays valid only while that vector lives unchanged.
const GraphUser* userOfId(const std::vector<GraphUser>& users, const std::string& id) {
    for (const GraphUser& u : users)
        if (u.id == id)
            return &u;
    return nullptr;
}

// Unnamed users get a name built from their id, so id 42 shows as "Player 42".
std::string nameOf(const GraphUser& user) {
    return user.name.empty() ? "Player " + user.id : user.name;
}

// A picture that starts with a slash is a path on this server, so it is completed with the host
// the client used to reach it. Other values, including an empty one, are returned unchanged.
std::string pictureURL(const GraphUser& user, const Request& request) {
    std::string url = user.picture;
    if (!url.empty() && url[0] == '/')
        url = "http://" + request.host + url;
    return url;
}

Reply me(const std::vector<GraphUser>& users, const Request& request) {
    const GraphUser* user = userOfToken(users, request);
    if (!user)
        return oauthError("Invalid OAuth access token.");
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddStringToObject(reply, "id", user->id.c_str());
    // Only the presence of "fields" matters, not its value: with it the reply holds fixed profile
    // details and no name, without it just id and name.
    if (request.hasField("fields")) {
        cJSON_AddNumberToObject(cJSON_AddObjectToObject(reply, "age_range"), "min", 21);
        cJSON_AddStringToObject(reply, "gender", "female");
        cJSON* location = cJSON_AddObjectToObject(reply, "location");
        cJSON_AddStringToObject(location, "id", "108000000000001");
        cJSON_AddStringToObject(location, "name", "Vexmoor");
    } else {
        cJSON_AddStringToObject(reply, "name", nameOf(*user).c_str());
    }
    return Reply::json(printed(reply));
}

Reply picture(const GraphUser& user, const Request& request) {
    // This is a substring test, so a list such as "id,picture.width(100)" passes as well as plain
    // "picture".
    if (query(request, "fields").find("picture") == std::string::npos)
        return oauthError("Unsupported fields.");
    const std::string url = pictureURL(user, request);
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddStringToObject(reply, "id", user.id.c_str());
    // Each add call returns the new child, so nesting them puts data inside picture, and the root
    // still owns both.
    cJSON* data = cJSON_AddObjectToObject(cJSON_AddObjectToObject(reply, "picture"), "data");
    cJSON_AddStringToObject(data, "url", url.c_str());
    cJSON_AddBoolToObject(data, "is_silhouette", false);
    return Reply::json(printed(reply));
}

// The app's players among the token's user and his friends.
Reply scores(const GraphSetup& setup, const Request& request) {
    const GraphUser* user = userOfToken(setup.users, request);
    if (!user)
        return oauthError("Invalid OAuth access token.");
    // Holds pointers into setup.users rather than copies. The token's user comes first if he
    // plays, followed by friends in their listed order; friend ids with no matching user are
    // dropped.
    std::vector<const GraphUser*> players;
    if (user->plays)
        players.push_back(user);
    for (const std::string& id : user->friends)
        if (const GraphUser* f = userOfId(setup.users, id); f && f->plays)
            players.push_back(f);
    cJSON* reply = cJSON_CreateObject();
    cJSON* data = cJSON_AddArrayToObject(reply, "data");
    for (const GraphUser* p : players) {
        cJSON* entry = cJSON_CreateObject();
        cJSON* who = cJSON_AddObjectToObject(entry, "user");
        cJSON_AddStringToObject(who, "name", nameOf(*p).c_str());
        cJSON_AddStringToObject(who, "id", p->id.c_str());
        // The score sent is a constant 0; values kept by recordScore are not read for this list.
        cJSON_AddNumberToObject(entry, "score", 0);
        cJSON* app = cJSON_AddObjectToObject(entry, "application");
        cJSON_AddStringToObject(app, "id", setup.appId.c_str());
        cJSON_AddItemToArray(data, entry);
    }
    return Reply::json(printed(reply));
}

// The friends of the token's user, who must be the one asked about.
Reply friendsOf(const GraphSetup& setup, const GraphUser& asked, const Request& request) {
    const GraphUser* user = userOfToken(setup.users, request);
    if (!user)
        return oauthError("Invalid OAuth access token.");
    // The id in the path must agree with the token's owner: user 7's token on user 8's path is
    // refused, even if the two are friends.
    if (user->id != asked.id)
        return oauthError("The friends of another user are not given.");
    if (query(request, "fields").find("friends") == std::string::npos)
        return oauthError("Unsupported fields.");
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddStringToObject(reply, "id", asked.id.c_str());
    cJSON* data = cJSON_AddArrayToObject(cJSON_AddObjectToObject(reply, "friends"), "data");
    for (const std::string& id : asked.friends) {
        const GraphUser* f = userOfId(setup.users, id);
        // A friend id that has no user entry is left out, since there is no name or picture to
        // send for it.
        if (!f)
            continue;
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddStringToObject(entry, "name", nameOf(*f).c_str());
        cJSON_AddStringToObject(entry, "id", f->id.c_str());
        cJSON* picture = cJSON_AddObjectToObject(cJSON_AddObjectToObject(entry, "picture"), "data");
        cJSON_AddStringToObject(picture, "url", pictureURL(*f, request).c_str());
        cJSON_AddBoolToObject(picture, "is_silhouette", false);
        cJSON_AddItemToArray(data, entry);
    }
    return Reply::json(printed(reply));
}

// Keeps one score per user id in the state, the latest rather than the highest: 120 followed by 80
// leaves 80.
void recordScore(cJSON* state, const std::string& id, int score) {
    cJSON* scores = cJSON_GetObjectItemCaseSensitive(state, "graph_scores");
    if (!cJSON_IsObject(scores)) {
        // A value of the wrong type is removed before the object is added, because cJSON would
        // otherwise hold two items under the same key and lookups would find the old one.
        cJSON_DeleteItemFromObjectCaseSensitive(state, "graph_scores");
        scores = cJSON_AddObjectToObject(state, "graph_scores");
    }
    // Adding does not replace in cJSON, so the previous score has to go first. Deleting a key that
    // isn't there does nothing.
    cJSON_DeleteItemFromObjectCaseSensitive(scores, id.c_str());
    cJSON_AddNumberToObject(scores, id.c_str(), score);
}

} // namespace

void addGraphRoutes(Server& real, const GraphSetup& setup) {
    // The handlers share this one immutable copy, so they don't depend on the caller's setup
    // outliving the call.
    auto graph = std::make_shared<const GraphSetup>(setup);
    const std::string& prefix = graph->prefix;
    // The routes go in through this, which leaves routed paths alone when asked.
    struct Routes {
        Server& server;
        bool keep;
        // With keep false the path is passed on without a check; with keep true it is added only
        // if the server has no route for it yet.
        void addHandler(const std::string& path, Server::Handler handler) {
            if (!keep || !server.hasRoute(path))
                server.addHandler(path, std::move(handler));
        }
    } server{real, setup.keepRouted};

    server.addHandler(prefix + "/me",
                      [graph](const Request& request, cJSON*) { return me(graph->users, request); });

    server.addHandler(prefix + "/oauth/access_token", [graph](const Request& request, cJSON*) {
        const std::string id = query(request, "client_id"), secret = query(request, "client_secret");
        // An empty configured clientId or clientSecret accepts whatever non-empty value the client
        // sends; a configured one must match exactly.
        if (query(request, "grant_type") != "client_credentials" || id.empty() || secret.empty() ||
            (!graph->clientId.empty() && id != graph->clientId) ||
            (!graph->clientSecret.empty() && secret != graph->clientSecret))
            return oauthError("Error validating client.");
        return Reply::text("access_token=" + graph->appToken);
    });

    // Without an app id the path would have an empty segment, so the players list is not offered.
    if (!graph->appId.empty())
        server.addHandler(prefix + "/" + graph->appId + "/scores",
                          [graph](const Request& request, cJSON*) { return scores(*graph, request); });

    // Each user gets four paths. The trailing slash matters: the id alone answers with friends,
    // the id followed by a slash with the picture.
    for (const GraphUser& user : graph->users) {
        server.addHandler(prefix + "/" + user.id, [graph, user](const Request& request, cJSON*) {
            return friendsOf(*graph, user, request);
        });
        server.addHandler(prefix + "/" + user.id + "/scores",
                          [graph, id = user.id](const Request& request, cJSON* state) {
                              // The emptiness check keeps a server with no app token from
                              // accepting requests that carry none, as the two empty strings would
                              // compare equal.
                              if (request.method != "POST" || graph->appToken.empty() ||
                                  query(request, "access_token") != graph->appToken)
                                  return oauthError("An app access token is required.");
                              // Text that doesn't start with a number is stored as 0, and "15x" as
                              // 15.
                              recordScore(state, id, std::atoi(request.field("score").c_str()));
                              return Reply::text("true", "text/javascript");
                          });
        server.addHandler(prefix + "/" + user.id + "/",
                          [user](const Request& request, cJSON*) { return picture(user, request); });
        // Gives the same picture reply as the unversioned path, but only after the app token has
        // matched.
        server.addHandler(prefix + "/v2.0/" + user.id + "/", [graph, user](const Request& request, cJSON*) {
            if (graph->appToken.empty() || query(request, "access_token") != graph->appToken)
                return oauthError("An app access token is required.");
            return picture(user, request);
        });
    }
}

} // namespace zrserver
