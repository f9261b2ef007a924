#pragma once
// An endpoint of the stand-in server whose reply depends on one field of the
// request (a form field, else a query field), as a scenario writes it:
//   "/story/Story_Chapter.php": {"byField": "fm_chapno",
//       "replies": {"1": {...}, "2": {...}}, "reply": {...}}
// A value listed in "replies" gets its reply; any other value, a missing
// field included, gets "reply", or {"result": -1} without one. Fields named
// in "required" must be present and not empty for any reply but "reply":
//   "/commander/StatHP_Set.php": {"byField": "fm_mc_sq",
//       "required": ["fm_submc1_sq"], "replies": {...}, "session": true}
// Any thread.

#include <map>
#include <string>
#include <vector>

namespace zrserver {

class Server;

struct FieldRouteSetup {
    std::string field;
    // Field value to the reply's JSON text.
    std::map<std::string, std::string> replies;
    // "" for {"result": -1}.
    std::string otherwise;
    // Fields without which the request gets `otherwise`.
    std::vector<std::string> required;
};

void addFieldRoute(Server& server, const std::string& path, const FieldRouteSetup& setup, bool needsSession);

} // namespace zrserver
