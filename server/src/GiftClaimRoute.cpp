/*
 * Answers a gift claim with one of two prepared JSON replies: fm_pres_sq equal to "0" selects
 * setup.all, other values setup.one.
 */
#include "zrserver/GiftClaimRoute.h"

#include "zrserver/Server.h"

namespace zrserver {

void addGiftClaimRoute(Server& server, const GiftClaimSetup& setup) {
    server.addHandler(
        kGiftClaimPath,
        [setup](const Request& request, cJSON*) {
            return Reply::json(request.field("fm_pres_sq") == "0" ? setup.all : setup.one);
        },
        true);
}

} // namespace zrserver
