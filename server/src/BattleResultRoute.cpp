/*
 * Registers one endpoint per battle report, each expecting the token made from that battle's key.
 * The first right report credits the silver and gold named in the scenario reply to the state's
 * balances; later ones get the same reply and no credit. The tokens already credited are kept in
 * the state's "battle_results" array.
 */
#include "zrserver/BattleResultRoute.h"

#include "zrserver/Digest.h"
#include "zrserver/Server.h"

#include "zrcommon/StoryResultSeal.h"

#include <cJSON.h>

#include <cstdlib>

namespace zrserver {

namespace {

Reply Result(int result) {
    return Reply::json("{\"result\":" + std::to_string(result) + "}");
}

// A number of the reply, sent as a JSON number or a string; 0 otherwise.
double NumberOf(const cJSON* reply, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(reply, key);
    if (cJSON_IsNumber(item))
        return item->valuedouble;
    if (cJSON_IsString(item) && item->valuestring)
        return std::atof(item->valuestring);
    return 0;
}

// A zero amount returns early, so a reply without a reward does not create the balance member.
void AddTo(cJSON* state, const char* key, double amount) {
    if (amount == 0)
        return;
    cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    if (cJSON_IsNumber(item))
        cJSON_SetNumberValue(item, item->valuedouble + amount);
    else
        cJSON_AddNumberToObject(state, key, amount);
}

// Adds the token to the state's list; false when it was there already.
bool FirstReport(cJSON* state, const std::string& token) {
    // The list lives in the scenario state, so replacing that state also forgets which battles
    // were credited.
    cJSON* seen = cJSON_GetObjectItemCaseSensitive(state, "battle_results");
    if (!cJSON_IsArray(seen)) {
        cJSON_DeleteItemFromObjectCaseSensitive(state, "battle_results");
        seen = cJSON_AddArrayToObject(state, "battle_results");
    }
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, seen) {
        if (cJSON_IsString(item) && token == item->valuestring)
            return false;
    }
    cJSON_AddItemToArray(seen, cJSON_CreateString(token.c_str()));
    return true;
}

} // namespace

std::string battleResultToken(const std::string& battleKey) {
    return sha1Hex(zrcommon::storyResultSealText(battleKey));
}

void addBattleResultRoutes(Server& server, const BattleResultSetup& setup) {
    for (const auto& [path, report] : setup.reports) {
        // Worked out once at registration. Two paths with the same battle key share a token, and
        // so a single credit.
        const std::string token = battleResultToken(report.battleKey);
        const int refused = setup.refused;
        const std::string reply = report.reply;
        server.addHandler(
            path,
            [token, refused, reply](const Request& request, cJSON* state) {
                // sha1Hex gives "" when it fails; the first test then refuses every report instead
                // of letting an empty field match.
                if (token.empty() || request.field("fm_retno") != token)
                    return Result(refused);
                if (FirstReport(state, token)) {
                    // A reply that does not parse gives null, which NumberOf reads as 0: nothing
                    // is credited, but the text is still sent.
                    cJSON* json = cJSON_ParseWithLength(reply.data(), reply.size());
                    AddTo(state, "mem_silv", NumberOf(json, "silv"));
                    AddTo(state, "mem_gold", NumberOf(json, "give_gold"));
                    cJSON_Delete(json);
                }
                return Reply::json(reply);
            },
            true);
    }
}

} // namespace zrserver
