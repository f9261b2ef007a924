/*
 * Turns base64 text into bytes by gathering six bits per character and writing three bytes for
 * every four; input that breaks off is not reported, and the bytes decoded so far are returned.
 */
#include "base64.h"

namespace {

int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::vector<unsigned char> base64_dec(const std::string& text) {
    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        int v = sextet(c);
        if (v < 0)
            break;
        group = group << 6 | static_cast<unsigned>(v);
        if (++filled == 4) {
            out.push_back(static_cast<unsigned char>(group >> 16));
            out.push_back(static_cast<unsigned char>(group >> 8));
            out.push_back(static_cast<unsigned char>(group));
            group = 0;
            filled = 0;
        }
    }
    if (filled == 2) {
        // Two characters hold 12 bits, the low 4 being filler: "QQ" is 16 and 16, group 0x410, and
        // the shift leaves 0x41, "A".
        out.push_back(static_cast<unsigned char>(group >> 4));
    } else if (filled == 3) {
        out.push_back(static_cast<unsigned char>(group >> 10));
        out.push_back(static_cast<unsigned char>(group >> 2));
    }
    return out;
}
