/*
 * Handles a reported purchase and credits its gold once per order. The handler reads the order id
 * from the JSON record in fm_data, checks fm_ret against the digest of that id, then notes the
 * order in the state before crediting. The list of noted orders lives in the same state as the
 * balance.
 */
#include "zrserver/PaymentRoute.h"

#include "zrserver/Digest.h"
#include "zrserver/Server.h"

#include "zrcommon/PaymentSeal.h"

#include <cJSON.h>

#include <cstdio>

namespace zrserver {

namespace {

std::string textOf(const std::string& record, const char* key) {
    // Unparsable input gives a null tree, which the cJSON calls below accept, so the result is
    // simply empty.
    cJSON* json = cJSON_ParseWithLength(record.data(), record.size());
    const cJSON* id = cJSON_GetObjectItemCaseSensitive(json, key);
    std::string out = cJSON_IsString(id) && id->valuestring ? id->valuestring : "";
    cJSON_Delete(json);
    return out;
}

void creditState(cJSON* state, int gold) {
    cJSON* balance = cJSON_GetObjectItemCaseSensitive(state, "mem_gold");
    // A state without a numeric mem_gold is left as it is; no balance is created.
    if (cJSON_IsNumber(balance))
        cJSON_SetNumberValue(balance, balance->valuedouble + gold);
}

// Adds the order id to the state's list; false when it was there already.
bool firstReport(cJSON* state, const std::string& orderId) {
    // Orders are compared by exact text, and a missing or mistyped list is started anew.
    cJSON* orders = cJSON_GetObjectItemCaseSensitive(state, "payment_orders");
    if (!cJSON_IsArray(orders)) {
        cJSON_DeleteItemFromObjectCaseSensitive(state, "payment_orders");
        orders = cJSON_AddArrayToObject(state, "payment_orders");
    }
    const cJSON* seen = nullptr;
    cJSON_ArrayForEach(seen, orders) {
        if (cJSON_IsString(seen) && orderId == seen->valuestring)
            return false;
    }
    cJSON_AddItemToArray(orders, cJSON_CreateString(orderId.c_str()));
    return true;
}

} // namespace

std::string paymentIntegrity(const std::string& orderId) {
    return sha1Hex(zrcommon::paymentSealText(orderId));
}

void addPaymentRoute(Server& server, int addGold, const std::map<std::string, int>& products) {
    server.addHandler(kPaymentPath, [addGold, products](const Request& request, cJSON* state) {
        const std::string record = request.field("fm_data");
        std::string orderId = textOf(record, "orderId");
        if (orderId.empty())
            return Reply::json("{\"result\":-1}");
        if (request.field("fm_ret") != paymentIntegrity(orderId))
            return Reply::json("{\"result\":-2}");
        // A product not in the map is worth addGold. A repeated order still answers result 1, but
        // with add_gold 0 and the balance untouched.
        const auto product = products.find(textOf(record, "productId"));
        int gold = 0;
        if (firstReport(state, orderId)) {
            gold = product != products.end() ? product->second : addGold;
            creditState(state, gold);
        }
        return Reply::json("{\"result\":1,\"add_gold\":" + std::to_string(gold) + "}");
    });
}

} // namespace zrserver
