#pragma once
// The small rules the Facebook interface shares between its files: Graph
// URLs from the settings, the locale's stored values, reading a Graph reply.
// Nothing here logs a value. Main thread only.

#include <cjson/cJSON.h>

#include <memory>
#include <string>

namespace gx {
class HttpResponse;
}

namespace FacebookGraph {

using JsonReply = std::unique_ptr<cJSON, void (*)(cJSON*)>;

// The Graph base URL of the settings followed by a path and query.
std::string Graph(const std::string& pathAndQuery);
// The game data's language is Thai (3).
bool IsThai();
// The Thai value in the Thai locale, the other one elsewhere; a Thai value
// left empty falls back to the other one.
const std::string& LocaleValue(const std::string& other, const std::string& thai);
// Base64 text decoded; "" for none.
std::string Decode(const std::string& base64);
// The app token request of the locale as a URL (a stored path and query go
// below the Graph base URL); "" when none is set.
std::string TokenRequestURL();
// The app token of a token reply: the text after its first "="; false when
// there is none.
bool AppTokenOf(const std::string& reply, std::string& token);
// A Graph reply that arrived with a 2xx status, parsed as a JSON object
// without an "error" member; null otherwise.
JsonReply ParseReply(const gx::HttpResponse* response);
// A Facebook id fit for a player key, a Graph path and a file name:
// 1 to 64 letters, digits and "_".
bool IsPlainID(const std::string& id);

} // namespace FacebookGraph
