#pragma once
// The robbery starts of the stand-in server: "/pvp/PVP_RobSilver_Start.php"
// ("fm_usersq") and "/pvp/PVP_RobPiece_Start.php" ("fm_usersq",
// "fm_itemsq"). A start for a player of the opponent set charges `bpCost`
// from the state's "pvp_bp" and answers its kind's reply with "result" 1,
// the BP left in "mem_bp" and the time in "bp_time". An unknown opponent
// answers `unknownOpponent`, a piece start without a piece `noPiece`, too
// few battle points `notEnoughBP`; none of these charges anything. Any
// thread.

#include <set>
#include <string>

namespace zrserver {

class Server;

constexpr const char* kPvPSilverStartPath = "/pvp/PVP_RobSilver_Start.php";
constexpr const char* kPvPPieceStartPath = "/pvp/PVP_RobPiece_Start.php";

struct PvPRobberySetup {
    std::set<std::string> opponents;
    // The replies (JSON object texts) of a silver and a piece robbery.
    std::string silverStart;
    std::string pieceStart;
    int bpCost = 1200;
    int unknownOpponent = -7201;
    int notEnoughBP = -7202;
    int noPiece = -7203;
};

void addPvPRobberyRoutes(Server& server, const PvPRobberySetup& setup);

} // namespace zrserver
