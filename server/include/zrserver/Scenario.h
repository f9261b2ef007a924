#pragma once
// Scenario files (server/scenarios/<name>.json): the initial state, the
// endpoints with their replies and the folders to serve. Loading fills a
// server's tables; it does not start the server. Any thread.
//
//   { "state": {...},
//     "loginPath": "/login/Login.php", "sessionRefusal": -9,      (optional)
//     "endpoints": { "/login/Login.php": {"reply": {...}},
//                    "/a/b.php": {"reply": {...}, "session": true, "status": 200},
//                    "/patch/patch.ini": {"text": "...", "contentType": "text/plain"} },
//     "folders": { "/files/": "folder, relative to the scenario file" },
//     "archives": { "/files/res_x.zip": {"folder": "relative to the scenario file", "prefix": "p_x/"} },
//     "payment": { "add_gold": 300 },
//     "graph": { "users": [{"id": "77", "access_token": "...", "picture": "/graph/pictures/77.jpg"}],
//                "app_token": "...", "client_id": "...", "client_secret": "...", "prefix": "/graph" },
//     "serialCodes": { "codes": {"CODE": {"result": 1, ...}}, "unknown": -6300000, "used": -6310000 },
//     "device": { "stored_key": "guest" } }
//   "archives" (optional) serves, at each path, a zip archive made at load
//   time of every plain file of the folder (in name order, each name after
//   the prefix), so that files kept elsewhere in the repository reach a
//   client through the patch as they are.
//   "payment" (optional) adds the purchase-report route of
//   zrserver/PaymentRoute.h, crediting that much gold per new order.
//   "graph" (optional) adds the Graph API stand-in of zrserver/GraphRoutes.h
//   (every key but "users" optional).
//   "serialCodes" (optional) adds the coupon route of zrserver/SerialCodeRoute.h
//   ("unknown" and "used" optional).
//   "arena" (optional): { "opponents": {"9101": {start reply}, ...}, "victoryScore": 25,
//   ... } adds the arena routes of zrserver/ArenaRoute.h (every key but
//   "opponents" optional).
//   "friends" (optional): { "clock": 1767225600 } adds the friend endpoints of
//   zrserver/FriendRoutes.h, which keep their records in the state.
//   An endpoint may answer by a field of the request instead:
//   {"byField": "fm_chapno", "replies": {"1": {...}}, "reply": {...}}
//   (zrserver/FieldRoute.h; "reply" optional, for any other value).
//   "storyItems" (optional): {"paths": [...], "prices": [...]} makes the named
//   story start endpoints sell the battle items (zrserver/StoryItemRoute.h).
//   "battleEnds" (optional): { "reports": {"/story/Story_SetResult.php":
//   {"start": "/story/Story_Start.php", "reply": {...}}, ...}, "refused": -3021,
//   "continue": {"price": 10, "shortfall": -3031} } adds the result reports of
//   zrserver/BattleResultRoute.h, each checked against the battle key of its
//   start endpoint's reply, and, with "continue", the paid continue of
//   zrserver/StoryContinueRoute.h ("refused", "price" and "shortfall" optional).
//   Every *.json file in the folder <name>.d/ beside the scenario is a part of
//   it: its "endpoints", "archives", "state", "arena", "storyItems",
//   "payment", "shop", "battleEnds", "pvp", "graph",
//   "friends", "folders" and "device" members join the scenario's (in
//   file-name order; a member given twice is an error; a part's folders are
//   beside the scenario file), so that each area of the game keeps its
//   endpoints in a file of its own.
//   "device" (optional) is not the server's: zr-host reads it to set up the
//   device before the game starts (host/HostDevice.h).

#include <string>

namespace zrserver {

class Server;

class Scenario {
public:
    // The file of a named scenario in the scenario folder.
    static std::string pathFor(const std::string& name, const std::string& folder = "");
    // The names of the folder's scenarios, sorted, ", " between them ("none").
    static std::string namesIn(const std::string& folder = "");
    // The scenario file with its parts joined, as JSON text; "" (with a reason
    // in *error) when a file is missing or malformed.
    static std::string mergedText(const std::string& path, std::string* error = nullptr);
    // False (with a reason in *error) when the file is missing or malformed;
    // the server is then unchanged.
    static bool load(const std::string& path, Server& server, std::string* error = nullptr);
};

} // namespace zrserver
