/*
 * Splits form bodies and cookie headers into name and value pairs, kept in the order sent and with
 * repeated names left in. Form text is split first and decoded afterwards, so an escaped separator
 * stays part of its value: "a=1%262" gives "a" with "1&2".
 */
#include "zrserver/FormCodec.h"

namespace zrserver {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}
} // namespace

std::string FormCodec::decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // An escape needs two hex digits after the "%": "%41" becomes "A" (4 * 16 + 1 = 65),
            // while "%4" at the end or "%zz" stays as it is.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

Fields FormCodec::parse(const std::string& text) {
    Fields fields;
    size_t start = 0;
    // The last piece sets end to the size, so start passes it and the loop ends; empty pieces, as
    // in "a=1&&b=2", are skipped.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            // Only the first "=" splits, so "a=b=c" gives "a" with "b=c".
            size_t eq = part.find('=');
            if (eq == std::string::npos)
                fields.emplace_back(decode(part), "");
            else
                fields.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

Fields FormCodec::parseCookies(const std::string& header) {
    Fields cookies;
    size_t start = 0;
    while (start <= header.size()) {
        size_t end = header.find(';', start);
        if (end == std::string::npos)
            end = header.size();
        std::string part = trim(header.substr(start, end - start));
        size_t eq = part.find('=');
        // Unlike a form field, a piece without "=" is dropped, and values are trimmed but not
        // decoded.
        if (!part.empty() && eq != std::string::npos)
            cookies.emplace_back(trim(part.substr(0, eq)), trim(part.substr(eq + 1)));
        start = end + 1;
    }
    return cookies;
}

} // namespace zrserver
