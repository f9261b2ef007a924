#pragma once
// UTF-8 to code points and back. A byte that does not start a valid,
// shortest-form sequence becomes U+FFFD, so any input decodes. Any thread.

#include <string>

namespace gx {

class Utf8 {
public:
    static std::u32string decode(const std::string& text);
    static std::string encode(const std::u32string& text);
    static void append(std::string& out, char32_t c);
    // Number of code points.
    static size_t length(const std::string& text) { return decode(text).size(); }
};

} // namespace gx
