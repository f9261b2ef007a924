#pragma once
// Endpoints of the stand-in server whose reply depends on one form field:
// the general upgrades answer by the treasure spent or the general named,
// so that one scenario exercises success, each critical value and failure.
// Each route has the field's name, a table of values to reply objects and
// the reply for any other value (the empty value included). Requests need
// a session. Any thread.

#include <map>
#include <string>
#include <vector>

namespace zrserver {

class Server;

struct KeyedRoute {
    std::string path;
    std::string field;
    // Value to the reply's JSON text.
    std::map<std::string, std::string> replies;
    std::string otherwise = "{\"result\":-1}";
    // Fields that must be present (non-empty) for any reply but `otherwise`.
    std::vector<std::string> required;
};

void addKeyedRoutes(Server& server, const std::vector<KeyedRoute>& routes);

} // namespace zrserver
