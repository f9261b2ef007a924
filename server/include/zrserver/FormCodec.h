#pragma once
// Percent-decoding of form bodies, query strings and cookie headers as the
// stand-in server reads them. Pure functions; any thread.

#include "zrserver/Request.h"

#include <string>

namespace zrserver {

class FormCodec {
public:
    // "%XX" becomes its byte and "+" a space; a "%" not followed by two hex
    // digits stays as it is.
    static std::string decode(const std::string& text);
    // "a=1&b=2" into decoded pairs, in order; a part without "=" has an empty value.
    static Fields parse(const std::string& text);
    // "a=1; b=2" (a Cookie header) into pairs, in order; values are not decoded.
    static Fields parseCookies(const std::string& header);
};

} // namespace zrserver
