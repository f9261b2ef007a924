#pragma once
// Logs in to a started stand-in server and returns the session cookie
// ("name=value") its login reply sets, or "" when it sets none. Any thread.

#include "zrserver/Server.h"

#include <httplib.h>

#include <string>

namespace zrtest {

inline std::string SessionCookie(const zrserver::Server& server, const std::string& body = "") {
    httplib::Client c("127.0.0.1", server.port());
    auto res = c.Post("/login/Login.php", body, "application/x-www-form-urlencoded");
    if (!res || !res->has_header("Set-Cookie"))
        return "";
    const std::string cookie = res->get_header_value("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

} // namespace zrtest
