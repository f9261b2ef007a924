/*
 * Picks a prepared JSON reply by the value of one request field, for each configured route.
 */
#include "zrserver/KeyedRoute.h"

#include "zrserver/Server.h"

namespace zrserver {

void addKeyedRoutes(Server& server, const std::vector<KeyedRoute>& routes) {
    for (const KeyedRoute& route : routes) {
        server.addHandler(
            route.path,
            [route](const Request& request, cJSON*) {
                // Required fields are checked before the lookup, so an empty one gives the
                // otherwise reply even when the key field matches an entry.
                for (const std::string& name : route.required)
                    if (request.field(name).empty())
                        return Reply::json(route.otherwise);
                const auto found = route.replies.find(request.field(route.field));
                return Reply::json(found == route.replies.end() ? route.otherwise : found->second);
            },
            true);
    }
}

} // namespace zrserver
