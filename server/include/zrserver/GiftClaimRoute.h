#pragma once
// The gift box's claim endpoint of the stand-in server,
// "/etc/Etc_Present_Get.php". A claim names one gift in "fm_pres_sq"; 0
// claims them all. One gift answers the scenario's `one` reply; all of them
// answer its `all` reply, which delivers one element for each gift of the
// list, so that the box empties as it would against the game server. Any
// thread.

#include <string>

namespace zrserver {

class Server;

constexpr const char* kGiftClaimPath = "/etc/Etc_Present_Get.php";

struct GiftClaimSetup {
    std::string one; // reply JSON texts
    std::string all;
};

void addGiftClaimRoute(Server& server, const GiftClaimSetup& setup);

} // namespace zrserver
