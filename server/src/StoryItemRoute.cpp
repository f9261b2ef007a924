/*
 * Registers one handler per configured path, each answering with a prepared JSON reply completed
 * by the outcome of an item purchase. The request's item list is parsed, each item is bought while
 * the silver lasts, and the totals go both into the reply, as text, and into the state, as a
 * number. The reply's result does not depend on whether an item was bought.
 */
#include "zrserver/StoryItemRoute.h"

#include "zrserver/Server.h"

#include <cJSON.h>

#include <set>

namespace zrserver {

namespace {

std::string print(const cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    // The printed text is a heap buffer owned by the caller, so it is released once copied.
    cJSON_free(text);
    return out;
}

void setText(cJSON* object, const char* key, const std::string& value) {
    cJSON_DeleteItemFromObjectCaseSensitive(object, key);
    cJSON_AddStringToObject(object, key, value.c_str());
}

long long silverOf(const cJSON* state) {
    const cJSON* silver = cJSON_GetObjectItemCaseSensitive(state, "mem_silv");
    return cJSON_IsNumber(silver) ? static_cast<long long>(silver->valuedouble) : 0;
}

// The item numbers asked for, in order: "1|3" gives 1 and 3.
std::vector<int> asked(const std::string& field) {
    std::vector<int> out;
    size_t at = 0;
    // For "1|3" the parts start at 0 and 2, and the next start, 4, is past the size 3 and ends the
    // loop. An empty field gives one empty part, which is dropped.
    while (at <= field.size()) {
        size_t end = field.find('|', at);
        if (end == std::string::npos)
            end = field.size();
        const std::string part = field.substr(at, end - at);
        // Only a single digit from 1 to 9 passes, so the handler's item - 1 is never negative.
        if (part.size() == 1 && part[0] >= '1' && part[0] <= '9')
            out.push_back(part[0] - '0');
        at = end + 1;
    }
    return out;
}

} // namespace

void addStoryItemRoutes(Server& server, const StoryItemSetup& setup) {
    for (const auto& [path, start] : setup.starts) {
        const std::vector<int> prices = setup.prices;
        const std::string base = start.reply;
        server.addHandler(
            path,
            [prices, base](const Request& request, cJSON* state) {
                // Parsed afresh for each request because the fields below are edited in place. If
                // it is no object, the handler leaves before touching the silver.
                cJSON* answer = cJSON_Parse(base.c_str());
                if (!cJSON_IsObject(answer)) {
                    cJSON_Delete(answer);
                    return Reply::json("{\"result\":-1}");
                }
                long long silver = silverOf(state);
                long long paid = 0;
                std::string used;
                std::set<int> taken;
                for (int item : asked(request.field("fm_item"))) {
                    // The range test must come first, as it guards the index into prices. A
                    // refused item does not end the loop: with prices 100, 500, 200 and 350
                    // silver, "1|2|3" buys 1 and 3 for 300 and leaves 50.
                    if (item > static_cast<int>(prices.size()) || taken.count(item) ||
                        prices[static_cast<size_t>(item - 1)] > silver)
                        continue;
                    taken.insert(item);
                    silver -= prices[static_cast<size_t>(item - 1)];
                    paid += prices[static_cast<size_t>(item - 1)];
                    used += (used.empty() ? "" : "|") + std::to_string(item);
                }
                setText(answer, "use_item", used);
                setText(answer, "use_silver", std::to_string(paid));
                setText(answer, "mem_silv", std::to_string(silver));
                cJSON_DeleteItemFromObjectCaseSensitive(state, "mem_silv");
                cJSON_AddNumberToObject(state, "mem_silv", static_cast<double>(silver));
                std::string out = print(answer);
                cJSON_Delete(answer);
                return Reply::json(out);
            },
            start.needsSession);
    }
}

} // namespace zrserver
