/*
 * Redeems serial codes: the handler looks the request's code up in a table of ready-made JSON
 * replies and notes granting codes in the server state, so each of those works once for as long as
 * that state keeps its list.
 */
#include "zrserver/SerialCodeRoute.h"

#include "zrserver/Server.h"

#include <cJSON.h>

namespace zrserver {

namespace {

Reply Result(int result) {
    return Reply::json("{\"result\":" + std::to_string(result) + "}");
}

// A reply that does not parse, or whose result is missing or not a number, grants nothing, as the
// cJSON calls used here accept null.
bool Grants(const std::string& reply) {
    cJSON* json = cJSON_ParseWithLength(reply.data(), reply.size());
    const cJSON* result = cJSON_GetObjectItemCaseSensitive(json, "result");
    const bool grants = cJSON_IsNumber(result) && result->valuedouble > 0;
    cJSON_Delete(json);
    return grants;
}

// Adds the code to the state's list; false when it was there already.
bool FirstUse(cJSON* state, const std::string& code) {
    cJSON* used = cJSON_GetObjectItemCaseSensitive(state, "serial_codes_used");
    if (!cJSON_IsArray(used)) {
        cJSON_DeleteItemFromObjectCaseSensitive(state, "serial_codes_used");
        used = cJSON_AddArrayToObject(state, "serial_codes_used");
    }
    const cJSON* seen = nullptr;
    cJSON_ArrayForEach(seen, used) {
        if (cJSON_IsString(seen) && code == seen->valuestring)
            return false;
    }
    cJSON_AddItemToArray(used, cJSON_CreateString(code.c_str()));
    return true;
}

} // namespace

void addSerialCodeRoute(Server& server, const SerialCodeSetup& setup) {
    server.addHandler(
        kSerialCodePath,
        [setup](const Request& request, cJSON* state) {
            const std::string code = request.field("fm_serial_code");
            const auto found = setup.codes.find(code);
            if (code.empty() || found == setup.codes.end())
                return Result(setup.unknown);
            // FirstUse() writes to the state, so it must stay behind Grants(): a code whose reply
            // has result 0 or less is never marked as used and gets the same reply again.
            if (Grants(found->second) && !FirstUse(state, code))
                return Result(setup.used);
            return Reply::json(found->second);
        },
        true);
}

} // namespace zrserver
