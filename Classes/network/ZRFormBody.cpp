/*
 * Collects form fields in one string. The add() overloads turn their value into text and end in
 * addRaw(), which sets the separators and encodes the name. The double overload can instead refuse
 * a field, which sets a lasting flag.
 */
#include "network/ZRFormBody.h"

#include "gx/core/Log.h"

#include <cmath>
#include <cstdio>

std::string ZRFormBody::Encode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // Unsigned, so that bytes from 0x80 up give a valid index: "é" in UTF-8 becomes %C3%A9. A
    // space becomes %20, not "+".
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

// The value goes in as it is, so callers encode it first; integers need no encoding, having only
// digits and a minus sign.
ZRFormBody& ZRFormBody::addRaw(const char* name, const std::string& encodedValue) {
    if (!m_strBody.empty())
        m_strBody += '&';
    m_strBody += Encode(name ? name : "");
    m_strBody += '=';
    m_strBody += encodedValue;
    return *this;
}

ZRFormBody& ZRFormBody::add(const char* name, const std::string& value) {
    return addRaw(name, Encode(value));
}

ZRFormBody& ZRFormBody::add(const char* name, const char* value) {
    return addRaw(name, Encode(value ? value : ""));
}

ZRFormBody& ZRFormBody::add(const char* name, double value, int decimals) {
    if (!std::isfinite(value)) {
        gx::log("ZRFormBody: %s is not a finite number; the field is refused", name ? name : "");
        m_bRefused = true;
        return *this;
    }
    // A finite double has at most 309 digits before the point.
    const int places = decimals < 0 ? 0 : (decimals > 20 ? 20 : decimals);
    // Sign, 309 digits, point, 20 decimals and the terminator make 332, which fits.
    char text[352];
    if (std::snprintf(text, sizeof text, "%.*f", places, value) < 0) {
        m_bRefused = true;
        return *this;
    }
    return addRaw(name, Encode(text));
}
