#pragma once
// The SHA-1 of a text as 40 lower-case hex digits, computed with the
// system's crypto library, apart from the module's own SHA-1, for the
// integrity values the stand-in server checks. "" if the library fails.
// Pure; any thread.

#include <string>

namespace zrserver {

std::string sha1Hex(const std::string& text);

} // namespace zrserver
