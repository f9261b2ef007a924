/*
 * Picks, decodes and checks the small values a Facebook request depends on. Some settings are
 * Base64 text with a separate Thai value, chosen by the game data's language; Decode and Graph
 * turn them into ids and URLs. Replies come back through AppTokenOf or ParseReply, which report a
 * bad one by false or null.
 */
#include "platform/FacebookGraph.h"

#include "base64.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "platform/ZRFacebookSettings.h"

#include "gx/net/HttpResponse.h"

namespace FacebookGraph {

namespace {

constexpr int kThai = 3;
constexpr size_t kMaxID = 64;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

std::string Graph(const std::string& pathAndQuery) {
    return g_FacebookSettings.m_strGraphURL + pathAndQuery;
}

bool IsThai() {
    return ZRGameData::GetInst()->m_eLanguage == kThai;
}

const std::string& LocaleValue(const std::string& other, const std::string& thai) {
    // The result refers to one of the arguments, so these must outlive it.
    return IsThai() && !thai.empty() ? thai : other;
}

std::string Decode(const std::string& base64) {
    std::vector<unsigned char> bytes = base64_dec(base64);
    return std::string(bytes.begin(), bytes.end());
}

std::string TokenRequestURL() {
    std::string request =
        Decode(LocaleValue(g_FacebookSettings.m_strTokenRequest, g_FacebookSettings.m_strTokenRequestThai));
    if (request.empty())
        return "";
    // Tested after decoding, since the stored text is Base64.
    if (StartsWith(request, "http://") || StartsWith(request, "https://"))
        return request;
    return Graph(request);
}

bool AppTokenOf(const std::string& reply, std::string& token) {
    size_t eq = reply.find('=');
    if (eq == std::string::npos)
        return false;
    // Later signs stay in the token: "a=b=c" gives "b=c".
    token = reply.substr(eq + 1);
    return true;
}

JsonReply ParseReply(const gx::HttpResponse* response) {
    // The deleter is a function pointer, so an empty reply must name one too.
    JsonReply none(nullptr, cJSON_Delete);
    if (!response || !response->isSucceed())
        return none;
    const std::string& body = response->getResponseData();
    JsonReply json(cJSON_ParseWithLength(body.data(), body.size()), cJSON_Delete);
    const ZRReply reply(json.get());
    if (!reply || reply.Has("error"))
        return none;
    return json;
}

bool IsPlainID(const std::string& id) {
    if (id.empty() || id.size() > kMaxID)
        return false;
    // The ASCII ranges are spelled out so that the result does not depend on the locale, as
    // isalnum would.
    for (unsigned char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

} // namespace FacebookGraph
