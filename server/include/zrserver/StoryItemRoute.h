#pragma once
// The battle items of the story battle starts on the stand-in server, as a
// scenario names them:
//   "storyItems": {"paths": ["/story/Story_Start.php", ...], "prices": [400, 400, 300, 300]}
// Each named start endpoint answers its scenario reply changed by the items
// of "fm_item" (the numbers 1..4 joined by "|"; "1|3" asks for items 1 and
// 3), taken in that order while the state's "mem_silv" pays for them:
// "use_item" holds the numbers taken (joined by "|", "" for none),
// "use_silver" their price and "mem_silv" the silver left (decimal
// strings), which becomes the state's. An item the silver does not cover,
// an unknown number and a repeated one are not taken. Any thread.

#include <map>
#include <string>
#include <vector>

namespace zrserver {

class Server;

struct StoryItemSetup {
    struct Start {
        // The scenario reply (JSON text).
        std::string reply;
        bool needsSession = false;
    };
    // Item number 1..n costs prices[n - 1].
    std::vector<int> prices;
    // By start path.
    std::map<std::string, Start> starts;
};

void addStoryItemRoutes(Server& server, const StoryItemSetup& setup);

} // namespace zrserver
