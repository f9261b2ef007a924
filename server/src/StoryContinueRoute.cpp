/*
 * Charges the price of a continue against the player's two gold balances. A request must first
 * name its battle, and the balances together must then cover the price. The state is written only
 * after both checks, so a refused request changes nothing.
 */
#include "zrserver/StoryContinueRoute.h"

#include "zrserver/Server.h"

#include <cJSON.h>

#include <algorithm>

namespace zrserver {

namespace {

Reply Result(int result) {
    return Reply::json("{\"result\":" + std::to_string(result) + "}");
}

// The state's whole number under the key; 0 without one.
long long Balance(const cJSON* state, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    return cJSON_IsNumber(item) ? static_cast<long long>(item->valuedouble) : 0;
}

void SetBalance(cJSON* state, const char* key, long long value) {
    // Adding does not replace: a second item under the same key would sit behind the old one, and
    // Balance would still read the old value.
    cJSON_DeleteItemFromObjectCaseSensitive(state, key);
    cJSON_AddNumberToObject(state, key, static_cast<double>(value));
}

} // namespace

void addStoryContinueRoute(Server& server, const StoryContinueSetup& setup) {
    server.addHandler(
        kStoryContinuePath,
        [setup](const Request& request, cJSON* state) {
            const bool story = request.hasField("fm_chapno") && request.hasField("fm_sectno");
            if (!story && !request.hasField("fm_batno"))
                return Result(-1);
            long long gold = Balance(state, "mem_gold");
            long long bonus = Balance(state, "mem_bonus_gold");
            if (gold + bonus < setup.price)
                return Result(setup.shortfall);
            // Plain gold is spent before bonus gold. With price 10, gold 4 and bonus 45, 4 and 6
            // are taken, leaving 0 and 39. Negative gold counts as 0 here, so bonus then pays the
            // whole price.
            const long long fromGold = std::min<long long>(std::max(gold, 0LL), setup.price);
            gold -= fromGold;
            bonus -= setup.price - fromGold;
            SetBalance(state, "mem_gold", gold);
            SetBalance(state, "mem_bonus_gold", bonus);
            return Reply::json("{\"result\":1,\"mem_gold\":" + std::to_string(gold) +
                               ",\"mem_bonus_gold\":" + std::to_string(bonus) + "}");
        },
        true);
}

} // namespace zrserver
