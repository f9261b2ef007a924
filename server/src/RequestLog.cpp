/*
 * Builds the log text of a request and its reply, with the values of certain fields replaced by
 * their length. requestLine puts method and path first, then query and form through shownForm,
 * then the status and the "result" of a JSON reply.
 */
#include "zrserver/RequestLog.h"

#include <cJSON.h>

namespace zrserver {

namespace {

bool secret(const std::string& name) {
    return name == "fm_playerkey" || name == "fm_token" || name == "access_token" || name == "fm_fbtoken" ||
           name == "client_secret" || name == "fm_retno";
}

} // namespace

std::string shownForm(const Fields& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        std::string shown = value;
        if (secret(name)) {
            // The part up to the first dot stays readable: "ab.cdef" is shown as "ab.<hidden, 7
            // characters>", counting the whole value. Without a dot only the count is shown.
            size_t dot = value.find('.');
            shown = (dot == std::string::npos ? std::string() : value.substr(0, dot + 1)) + "<hidden, " +
                    std::to_string(value.size()) + " characters>";
        }
        body += (body.empty() ? "" : "&") + name + "=" + shown;
    }
    return body;
}

std::string requestLine(const Request& request, int status, const std::string& replyBody) {
    std::string line = request.method + " " + request.path;
    const std::string form = shownForm(request.form);
    const std::string query = shownForm(request.queryFields);
    if (!query.empty())
        line += "?" + query;
    if (!form.empty())
        line += " " + form;
    if (status <= 0)
        return line + " -> no reply (connection dropped)";
    line += " -> " + std::to_string(status);
    cJSON* json = cJSON_ParseWithLength(replyBody.data(), replyBody.size());
    // A body that fails to parse makes json null, which this lookup and cJSON_Delete both accept.
    const cJSON* result = cJSON_GetObjectItemCaseSensitive(json, "result");
    if (cJSON_IsNumber(result))
        line += " result " + std::to_string(result->valueint);
    else if (cJSON_IsString(result) && result->valuestring)
        line += std::string(" result ") + result->valuestring;
    else if (!json)
        line += " (" + std::to_string(replyBody.size()) + " bytes, not JSON)";
    cJSON_Delete(json);
    return line;
}

} // namespace zrserver
