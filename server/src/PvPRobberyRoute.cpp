/*
 * Starts a robbery against a known opponent, in a silver or a piece variant that share one
 * handler. Start runs its checks first, each with its own configured result code, then takes the
 * BP cost from the state and returns the configured reply with current values filled in.
 */
#include "zrserver/PvPRobberyRoute.h"

#include "zrserver/Server.h"

#include <cJSON.h>

#include <cstdlib>
#include <ctime>

namespace zrserver {

namespace {

Reply Result(int result) {
    return Reply::json("{\"result\":" + std::to_string(result) + "}");
}

int NumberOf(const cJSON* object, const char* key, int fallback) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    // A missing or non-numeric item gives the fallback, so a state without pvp_bp counts as 0 BP.
    return cJSON_IsNumber(item) ? item->valueint : fallback;
}

Reply Start(const PvPRobberySetup& setup, const Request& request, cJSON* state, bool piece) {
    if (!setup.opponents.count(request.field("fm_usersq")))
        return Result(setup.unknownOpponent);
    // Missing or non-numeric text converts to 0 and is refused like a negative number.
    if (piece && std::atoll(request.field("fm_itemsq").c_str()) <= 0)
        return Result(setup.noPiece);
    const int bp = NumberOf(state, "pvp_bp", 0);
    if (bp < setup.bpCost)
        return Result(setup.notEnoughBP);
    // The template is parsed before any BP is taken, so an unusable one costs the player nothing.
    cJSON* reply = cJSON_Parse((piece ? setup.pieceStart : setup.silverStart).c_str());
    if (!cJSON_IsObject(reply)) {
        cJSON_Delete(reply);
        return Result(setup.unknownOpponent);
    }
    cJSON_DeleteItemFromObjectCaseSensitive(state, "pvp_bp");
    cJSON_AddNumberToObject(state, "pvp_bp", bp - setup.bpCost);
    // Clears the template's own values first, since adding would leave duplicate keys. With 5 BP
    // and a cost of 2, both the state and mem_bp end at 3, the latter as text.
    for (const char* key : {"result", "mem_bp", "bp_time"})
        cJSON_DeleteItemFromObjectCaseSensitive(reply, key);
    cJSON_AddNumberToObject(reply, "result", 1);
    cJSON_AddStringToObject(reply, "mem_bp", std::to_string(bp - setup.bpCost).c_str());
    cJSON_AddStringToObject(reply, "bp_time",
                            std::to_string(static_cast<long long>(std::time(nullptr))).c_str());
    char* text = cJSON_PrintUnformatted(reply);
    std::string out = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(reply);
    return Reply::json(out);
}

} // namespace

void addPvPRobberyRoutes(Server& server, const PvPRobberySetup& setup) {
    server.addHandler(
        kPvPSilverStartPath,
        [setup](const Request& r, cJSON* state) { return Start(setup, r, state, false); }, true);
    server.addHandler(
        kPvPPieceStartPath, [setup](const Request& r, cJSON* state) { return Start(setup, r, state, true); },
        true);
}

} // namespace zrserver
