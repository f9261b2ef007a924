// Text helpers: trimming, splitting, replacing, formatting, version and id
// texts, fixed-layout dates and times, UTF-8 aware ellipsis.

#include "ZRUTIL.h"
#include "data/ZRReply.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace ZRUTIL {

namespace {

// A number of a version or a clock string, through the one checked
// conversion: held to the int range.
int toInt(const std::string& s, const char* what) {
    return static_cast<int>(ZRReply::NumberOfText(s.c_str(), what, INT_MIN, INT_MAX));
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx, 0x80 to 0xBF. Skipping them
// counts characters instead of bytes.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::string strip(const std::string& s, const std::string& chars) {
    // Nothing found means the text is empty or made only of the given characters. Past this test
    // the search from the end is sure to find something.
    size_t first = s.find_first_not_of(chars);
    if (first == std::string::npos)
        return "";
    size_t last = s.find_last_not_of(chars);
    return s.substr(first, last - first + 1);
}

std::string trim(const std::string& s) {
    return strip(s, std::string(" \a\b\f\n\r\t\v"));
}

// Returns at least one piece even for an empty text, which GetVersion relies on when it reads
// parts[0]. "a, b," split at "," gives "a", "b" and "".
std::vector<std::string> split(std::string s, std::string delim) {
    std::vector<std::string> pieces;
    if (delim.empty()) {
        pieces.push_back(trim(s));
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        size_t at = s.find(delim, start);
        if (at == std::string::npos) {
            pieces.push_back(trim(s.substr(start)));
            return pieces;
        }
        pieces.push_back(trim(s.substr(start, at - start)));
        start = at + delim.size();
    }
}

std::string& replaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty())
        return s;
    size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        // Stepping over the inserted text keeps a replacement that contains `from`, such as "a" to
        // "aa", from looping forever.
        at += to.size();
    }
    return s;
}

void ReplaceString(std::string& s, const char* from, const char* to) {
    if (!from || !*from)
        return;
    replaceAll(s, from, to ? to : "");
}

std::string Format(const char* fmt, ...) {
    if (!fmt)
        return "";
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    // A cut text still reports its full length in n, so only a negative n counts as failure; buf
    // is terminated either way.
    return n < 0 ? std::string() : std::string(buf);
}

void GetVersion(std::string s, int& a, int& b) {
    // Parts after the second are ignored: "3.1.7" gives 3 and 1.
    std::vector<std::string> parts = split(s, ".");
    a = toInt(parts[0], "version");
    b = parts.size() > 1 ? toInt(parts[1], "version") : 0;
}

std::string ToGameID(std::string id) {
    // Cuts at the first ".kakao" and drops whatever follows it.
    size_t at = id.find(".kakao");
    if (at == std::string::npos)
        return "";
    return "kakao." + id.substr(0, at);
}

void CalcTimeHMS(const char* s, SHMS& out) {
    // Cleared first, so a refused text leaves zeros and not the old values.
    out = SHMS();
    if (!s || std::strlen(s) < 8)
        return;
    std::string t(s);
    // Fixed positions 0, 3 and 6; the characters between are not looked at.
    out.nHour = toInt(t.substr(0, 2), "hours");
    out.nMinute = toInt(t.substr(3, 2), "minutes");
    out.nSecond = toInt(t.substr(6, 2), "seconds");
}

std::string CalcYMDSlash(const char* date) {
    if (!date || std::strlen(date) < 10)
        return "";
    std::string d(date);
    return d.substr(2, 2) + "/" + d.substr(5, 2) + "/" + d.substr(8, 2);
}

std::string StringEllipsis(const char* s, int n) {
    if (!s)
        return "";
    std::string text(s);
    int count = 0;
    size_t cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i])))
            continue;
        // Marks the byte where character n starts, counting from 0. For "abcd" and n = 2 the cut
        // is 2, giving "ab...". A text of exactly n characters has no such byte, so it stays whole
        // and still gets the dots.
        if (count == n && cut == text.size())
            cut = i;
        ++count;
    }
    if (count < n)
        return text;
    return text.substr(0, n <= 0 ? 0 : cut) + "...";
}

} // namespace ZRUTIL
