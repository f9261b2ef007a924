#include "zrserver/RequestLog.h"

#include <cJSON.h>

namespace zrserver {

namespace {

bool secret(const std::string& name) {
    return name == "fm_playerkey" || name == "fm_token" || name == "access_token" || name == "fm_fbtoken" ||
           name == "client_secret" || name == "fm_retno" || name == "fm_frd_playerkey" ||
           name == "fm_addfrd" || name == "fm_delfrd";
}

// Each key of a value (one, or several followed or separated by "|") by
// its kind and length only: "fbook.<hidden, 15 characters>|".
std::string hidden(const std::string& value) {
    std::string shown;
    size_t at = 0;
    do {
        const size_t bar = value.find('|', at);
        const std::string key = value.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        const size_t dot = key.find('.');
        shown += (dot == std::string::npos ? std::string() : key.substr(0, dot + 1)) + "<hidden, " +
                 std::to_string(key.size()) + " characters>";
        if (bar == std::string::npos)
            break;
        shown += "|";
        at = bar + 1;
    } while (at < value.size());
    return shown;
}

} // namespace

std::string shownForm(const Fields& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        const std::string shown = secret(name) ? hidden(value) : value;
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
