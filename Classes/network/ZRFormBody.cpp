#include "network/ZRFormBody.h"

#include <cstdio>

std::string ZRFormBody::Encode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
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
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, value);
    return addRaw(name, Encode(text));
}
