/*
 * Answers a path by the value of one form field, looked up in a table of replies, with a fallback
 * reply for the rest.
 */
#include "zrserver/FieldRoute.h"

#include "zrserver/Server.h"

namespace zrserver {

void addFieldRoute(Server& server, const std::string& path, const FieldRouteSetup& setup, bool needsSession) {
    server.addHandler(
        path,
        [setup](const Request& request, cJSON*) {
            const std::string otherwise = setup.otherwise.empty() ? "{\"result\":-1}" : setup.otherwise;
            // Checked before the lookup, so one empty required field gives the fallback even when
            // the table knows the value.
            for (const std::string& name : setup.required)
                if (request.field(name).empty())
                    return Reply::json(otherwise);
            const auto found = setup.replies.find(request.field(setup.field));
            if (found != setup.replies.end())
                return Reply::json(found->second);
            return Reply::json(otherwise);
        },
        needsSession);
}

} // namespace zrserver
