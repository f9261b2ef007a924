/*
 * Runs arena battles of two kinds, 0 and 1, each with a start and a result endpoint. A start takes
 * the opponent's scenario reply, numbers the battle and files its key under "arena_open" in the
 * state; the client gets that key as "battle_time". The result must carry a token made from the
 * key and the outcome. It closes the open battle and files the answer under "arena_reported", so a
 * repeated report is answered alike without closing anything again.
 */
#include "zrserver/ArenaRoute.h"

#include "zrserver/Digest.h"
#include "zrserver/Server.h"

#include "zrcommon/ArenaResultSeal.h"

#include <cJSON.h>

#include <cstdio>
#include <ctime>

namespace zrserver {

namespace {

Reply Result(int result) {
    return Reply::json("{\"result\":" + std::to_string(result) + "}");
}

std::string Print(const cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}

// A value of the wrong type is deleted before the empty one is added; otherwise two members would
// share the name and lookups would go on finding the old one.
cJSON* Member(cJSON* state, const char* key, bool array) {
    cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    if (array ? cJSON_IsArray(item) : cJSON_IsObject(item))
        return item;
    cJSON_DeleteItemFromObjectCaseSensitive(state, key);
    return array ? cJSON_AddArrayToObject(state, key) : cJSON_AddObjectToObject(state, key);
}

// A number held as text counts as missing here and gives the fallback.
int NumberOf(const cJSON* object, const char* key, int fallback) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsNumber(item) ? item->valueint : fallback;
}

// Each refusal comes before the first change to the state, so a refused start costs no BP and uses
// up no key.
Reply Start(const ArenaSetup& setup, const Request& request, cJSON* state, int kind) {
    const auto found = setup.opponents.find(request.field("fm_enemy_sq"));
    if (found == setup.opponents.end())
        return Result(setup.unknownOpponent);
    cJSON* reply = cJSON_Parse(found->second.c_str());
    if (!cJSON_IsObject(reply)) {
        cJSON_Delete(reply);
        return Result(setup.unknownOpponent);
    }
    // Only kind 0 costs BP, and a missing balance counts as 0. With a balance of 5 and a cost of
    // 1, the state's "arena_bp" and the reply's "mem_bp" both become 4.
    if (kind == 0) {
        const int bp = NumberOf(state, "arena_bp", 0);
        if (bp < setup.bpCost) {
            cJSON_Delete(reply);
            return Result(setup.notEnoughBP);
        }
        cJSON_DeleteItemFromObjectCaseSensitive(state, "arena_bp");
        cJSON_AddNumberToObject(state, "arena_bp", bp - setup.bpCost);
        cJSON_AddStringToObject(reply, "mem_bp", std::to_string(bp - setup.bpCost).c_str());
        cJSON_AddStringToObject(reply, "bp_time",
                                std::to_string(static_cast<long long>(std::time(nullptr))).c_str());
    }
    // One counter serves both kinds and only goes up, so no two starts share a key: the first
    // battle gets firstKey, the third firstKey + 2.
    const int started = NumberOf(state, "arena_started", 0);
    cJSON_DeleteItemFromObjectCaseSensitive(state, "arena_started");
    cJSON_AddNumberToObject(state, "arena_started", started + 1);
    const std::string key = std::to_string(setup.firstKey + started);
    cJSON* open = cJSON_CreateObject();
    cJSON_AddStringToObject(open, "key", key.c_str());
    // Kept so that only the result endpoint of the same kind can close this battle.
    cJSON_AddNumberToObject(open, "kind", kind);
    cJSON_AddItemToArray(Member(state, "arena_open", true), open);
    cJSON_DeleteItemFromObjectCaseSensitive(reply, "result");
    cJSON_AddNumberToObject(reply, "result", 1);
    // Any "battle_time" of the scenario reply must go first, or the client could read that one
    // instead of the key.
    cJSON_DeleteItemFromObjectCaseSensitive(reply, "battle_time");
    cJSON_AddStringToObject(reply, "battle_time", key.c_str());
    std::string text = Print(reply);
    cJSON_Delete(reply);
    return Reply::json(text);
}

// The report names neither battle nor outcome: both are found by computing the victory and the
// defeat token of each open battle of this kind until one equals the token sent.
Reply SetResult(const ArenaSetup& setup, const Request& request, cJSON* state, int kind) {
    const std::string token = request.field("fm_retno");
    cJSON* reported = Member(state, "arena_reported", false);
    // The battle of an answered token is no longer open, so without this lookup a resent report
    // would end as an unknown result.
    if (const cJSON* again = cJSON_GetObjectItemCaseSensitive(reported, token.c_str());
        !token.empty() && cJSON_IsString(again))
        return Reply::json(again->valuestring);
    cJSON* open = Member(state, "arena_open", true);
    int index = 0;
    for (cJSON* battle = open->child; battle; battle = battle->next, ++index) {
        const cJSON* key = cJSON_GetObjectItemCaseSensitive(battle, "key");
        if (!cJSON_IsString(key) || NumberOf(battle, "kind", -1) != kind)
            continue;
        const bool won = arenaResultToken(key->valuestring, true) == token;
        if (!won && arenaResultToken(key->valuestring, false) != token)
            continue;
        std::string reply = "{\"result\":1";
        // Kind 0 scores for a victory and a defeat alike; kind 1 gives silver for a victory only,
        // so its defeat answers a bare result of 1.
        if (kind == 0)
            reply += ",\"get_score\":" + std::to_string(won ? setup.victoryScore : setup.defeatScore);
        else if (won)
            reply += ",\"give_silver\":" + std::to_string(setup.victorySilver);
        reply += "}";
        // Frees the battle together with its key, so the loop must not go on from it. The index is
        // right because it also counts the battles skipped above.
        cJSON_DeleteItemFromArray(open, index);
        cJSON_AddStringToObject(reported, token.c_str(), reply.c_str());
        return Reply::json(reply);
    }
    return Result(setup.unknownResult);
}

} // namespace

std::string arenaResultToken(const std::string& battleKey, bool victory) {
    return sha1Hex(zrcommon::arenaResultSealText(battleKey, victory));
}

void addArenaRoutes(Server& server, const ArenaSetup& setup) {
    // Each handler holds its own copy of the setup, so the caller's may go away after this call.
    server.addHandler(
        kArenaStartPath, [setup](const Request& r, cJSON* state) { return Start(setup, r, state, 0); }, true);
    server.addHandler(
        kArenaFriendStartPath, [setup](const Request& r, cJSON* state) { return Start(setup, r, state, 1); },
        true);
    server.addHandler(
        kArenaResultPath, [setup](const Request& r, cJSON* state) { return SetResult(setup, r, state, 0); },
        true);
    server.addHandler(
        kArenaFriendResultPath,
        [setup](const Request& r, cJSON* state) { return SetResult(setup, r, state, 1); }, true);
}

} // namespace zrserver
