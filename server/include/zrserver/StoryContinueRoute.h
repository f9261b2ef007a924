#pragma once
// The paid continue of a lost story or PvP boss battle on the stand-in
// server, "/store/Story_Continue.php". The body names the battle:
// "fm_chapno" and "fm_sectno" (story), or "fm_batno" (PvP boss).
//   - a body naming no battle answers {"result": -1};
//   - gold and bonus gold of the state together below the price answer
//     {"result": shortfall} and take nothing;
//   - otherwise the price is taken once, from "mem_gold" first and the rest
//     from "mem_bonus_gold", and the reply carries both new balances:
//     {"result": 1, "mem_gold": g, "mem_bonus_gold": b} (JSON numbers).
// Any thread.

#include <string>

namespace zrserver {

class Server;

constexpr const char* kStoryContinuePath = "/store/Story_Continue.php";

struct StoryContinueSetup {
    int price = 10;
    int shortfall = -3031;
};

void addStoryContinueRoute(Server& server, const StoryContinueSetup& setup);

} // namespace zrserver
