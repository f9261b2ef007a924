#pragma once
// The arena endpoints of the stand-in server: the battle starts of both
// kinds, "/arena/ARENA_Start.php" (the opponent list: "fm_enemy_sq",
// "fm_server_num", one battle point) and "/arena/ARENA_FriendStart.php" (a
// ranking row: "fm_enemy_sq"), and their result reports
// "/arena/ARENA_SetResult.php" and "/arena/ARENA_FriendSetResult.php"
// ("fm_retno", "fm_magic_use_cnt", "fm_battle_remain_time").
//
// A start answers the opponent's reply from the table (unknown: result
// `unknownOpponent`) with "result" 1 and a new battle key in "battle_time";
// a list start also charges `bpCost` from the state's "arena_bp" (too few:
// result `notEnoughBP`) and answers "mem_bp" and "bp_time". The key is kept
// open in the state's "arena_open" with its kind. A report's token is the
// SHA-1 of the key's seal text (zrcommon/ArenaResultSeal.h) for a victory
// or a defeat, which tells the outcome; it credits the open battle of that
// kind once ("get_score" for the list, "give_silver" for a ranking
// victory) and is kept in "arena_reported", so the same report sent again
// answers the same reply without crediting anew; any other token answers
// result `unknownResult`. Any thread.

#include <map>
#include <string>

namespace zrserver {

class Server;

constexpr const char* kArenaStartPath = "/arena/ARENA_Start.php";
constexpr const char* kArenaFriendStartPath = "/arena/ARENA_FriendStart.php";
constexpr const char* kArenaResultPath = "/arena/ARENA_SetResult.php";
constexpr const char* kArenaFriendResultPath = "/arena/ARENA_FriendSetResult.php";

struct ArenaSetup {
    // Opponent user_sq to its start reply (JSON object text).
    std::map<std::string, std::string> opponents;
    int victoryScore = 25;
    int defeatScore = -10;
    int victorySilver = 3000;
    int bpCost = 1200;
    // The first battle key; each start takes the next number.
    long long firstKey = 1767225600;
    int unknownOpponent = -7101;
    int notEnoughBP = -7102;
    int unknownResult = -7103;
};

void addArenaRoutes(Server& server, const ArenaSetup& setup);

// The token a client must send for a battle key and outcome: 40 lower-case
// hex digits, computed with the system's crypto library.
std::string arenaResultToken(const std::string& battleKey, bool victory);

} // namespace zrserver
