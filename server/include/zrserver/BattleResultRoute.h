#pragma once
// The result reports of story and PvP boss battles on the stand-in server
// ("/story/Story_SetResult.php" and the other difficulties, the event
// chapters and the PvP boss). Each report path is tied to the start path
// whose reply handed the client its battle key ("battle_time"), and answers
// with a reply of its own. A report's token "fm_retno" must be the SHA-1 of
// the key's seal text (zrcommon/StoryResultSeal.h):
//   - a missing or wrong token answers {"result": refused};
//   - the first report of a token answers the reply and credits it to the
//     state: its "silv" to "mem_silv", its "give_gold" to "mem_gold";
//   - a report of a token credited before answers the same reply and
//     credits nothing, so that a client resending a report whose reply it
//     lost gets its result without being paid twice.
// Tokens credited are kept in the state's "battle_results" array. Any thread.

#include <map>
#include <string>

namespace zrserver {

class Server;

struct BattleReport {
    // The battle key the start reply of this report's battles gives.
    std::string battleKey;
    // The reply's JSON text.
    std::string reply;
};

struct BattleResultSetup {
    // Report path to its report.
    std::map<std::string, BattleReport> reports;
    int refused = -3021;
};

void addBattleResultRoutes(Server& server, const BattleResultSetup& setup);

// The token a client must send for a battle key: 40 lower-case hex digits.
// Computed with the system's crypto library, apart from the module's SHA-1.
std::string battleResultToken(const std::string& battleKey);

} // namespace zrserver
