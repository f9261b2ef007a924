#pragma once
// An endpoint of the stand-in server whose reply depends on one field of the
// request (a form field, else a query field), as a scenario writes it:
//   "/story/Story_Chapter.php": {"byField": "fm_chapno",
//       "replies": {"1": {...}, "2": {...}}, "reply": {...}}
// A value listed in "replies" gets its reply; any other value, a missing
// field included, gets "reply", or {"result": -1} without one. Any thread.

#include <map>
#include <string>

namespace zrserver {

class Server;

struct FieldRouteSetup {
    std::string field;
    // Field value to the reply's JSON text.
    std::map<std::string, std::string> replies;
    // "" for {"result": -1}.
    std::string otherwise;
};

void addFieldRoute(Server& server, const std::string& path, const FieldRouteSetup& setup, bool needsSession);

} // namespace zrserver
