#pragma once
// How a request is shown in logs: its form with the credentials hidden (the
// player key, the push token and a battle result's token show only their
// kind and length), and one
// line of method, path, form and the reply's outcome. Any thread.

#include "zrserver/Request.h"

#include <string>

namespace zrserver {

std::string shownForm(const Fields& form);
// "POST /login/Login.php fm_playerkey=guest.<hidden, 38 characters> -> 200 result 1"
std::string requestLine(const Request& request, int status, const std::string& replyBody);

} // namespace zrserver
