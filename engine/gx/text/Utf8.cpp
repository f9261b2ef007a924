/*
 * Converts between UTF-8 bytes and code points. Decoding walks the bytes once: a lead byte gives
 * the length, continuation bytes add six bits each, and a range check decides whether the result
 * stands. Encoding appends one code point after another. Both directions put U+FFFD in place of
 * what UTF-8 may not carry, so neither reports a failure.
 */
#include "gx/text/Utf8.h"

namespace gx {

std::u32string Utf8::decode(const std::string& text) {
    std::u32string out;
    // Each code point uses at least one byte, so this is always enough.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0, min = 0;
        if ((b & 0xe0) == 0xc0) {
            extra = 1;
            cp = b & 0x1f;
            // min is the smallest value that needs this length; less is an overlong form, such as
            // C0 80 for 0.
            min = 0x80;
        } else if ((b & 0xf0) == 0xe0) {
            extra = 2;
            cp = b & 0x0f;
            min = 0x800;
        } else if ((b & 0xf8) == 0xf0) {
            extra = 3;
            cp = b & 0x07;
            min = 0x10000;
        } else {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The whole sequence must be there.
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char c = s[i + static_cast<size_t>(k)];
            if ((c & 0xc0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3f);
        }
        // Only one byte is skipped, so the bytes after a bad lead are tried again: E2 82 41 gives
        // U+FFFD, U+FFFD, A.
        if (!ok || cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void Utf8::append(std::string& out, char32_t c) {
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        c = 0xfffd;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9, for example, becomes C3 A9.
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

std::string Utf8::encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        append(out, c);
    return out;
}

} // namespace gx
