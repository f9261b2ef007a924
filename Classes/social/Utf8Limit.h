#pragma once
// Keeps a server text within a field's byte limit without splitting a UTF-8
// character. Any thread.

#include <cstddef>
#include <string>

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a
// character boundary.
inline std::string CutUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}
