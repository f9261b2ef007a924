#pragma once
// What the stand-in server sends back for one request: a status, a content
// type and a body. A plain value; any thread.

#include <string>

namespace zrserver {

struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;

    static Reply json(std::string body, int status = 200) {
        return Reply{status, "application/json", std::move(body)};
    }
    static Reply text(std::string body, std::string contentType = "text/plain", int status = 200) {
        return Reply{status, std::move(contentType), std::move(body)};
    }
};

} // namespace zrserver
