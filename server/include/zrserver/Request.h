#pragma once
// One request as the stand-in server saw it: method, path, raw query and
// body, the percent-decoded form and query fields in the order sent, and the
// cookies. A plain value; the server keeps a copy of every request it got.

#include <string>
#include <utility>
#include <vector>

namespace zrserver {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;
    // The Host header, as the client named the server.
    std::string host;
    std::string path;
    std::string query; // raw, without "?"
    std::string body;  // raw, exactly as received
    Fields form;       // fields of a form body, decoded
    Fields queryFields;
    Fields cookies;

    // The first form field (then query field) of that name, or "".
    std::string field(const std::string& name) const;
    bool hasField(const std::string& name) const;
    // The cookie of that name, or "".
    std::string cookie(const std::string& name) const;
    bool hasCookie(const std::string& name) const;
};

} // namespace zrserver
