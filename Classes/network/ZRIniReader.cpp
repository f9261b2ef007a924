/*
 * Walks a text line by line and turns each line into a section change, a handler call or an error.
 * The first character and the indent of a line decide which, and one helper finds both the
 * separator and the start of a trailing comment. The pieces are views into the caller's text,
 * copied into strings where the handler needs a closing NUL. An error does not end the walk; the
 * number of the first bad line is kept and returned.
 */
#include "network/ZRIniReader.h"

#include <cstring>
#include <string_view>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Where the text stops: at one of `stops`, or at a ";" that follows a blank
// (a comment after a value); the end when there is neither.
size_t stopAt(std::string_view s, const char* stops) {
    // Starts false, so a ";" in first place is text: "name=;x" has the value ";x", while "name=
    // ;x" has an empty one.
    bool afterBlank = false;
    for (size_t i = 0; i < s.size(); ++i) {
        // strchr would also match a NUL character, but Parse has cut the text at the first one, so
        // none gets here.
        if (stops && std::strchr(stops, s[i]))
            return i;
        if (afterBlank && s[i] == ';')
            return i;
        afterBlank = isBlank(s[i]);
    }
    return s.size();
}

} // namespace

int ZRIniReader::Parse(const std::string& whole, Handler handler, void* user) {
    std::string_view text(whole.c_str()); // up to the first NUL
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string section, lastName, name, value;
    int error = 0;
    int lineNo = 0;
    auto fail = [&] {
        if (!error)
            error = lineNo;
    };
    while (!text.empty()) {
        ++lineNo;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Takes the "\n" along with the line, or all that is left when the last line has none, so
        // each round shortens the text and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > kMaxLine) {
            fail();
            lastName.clear(); // an indented line after it belongs to nothing
            continue;
        }
        std::string_view start = trim(line);
        if (start.empty() || start.front() == ';' || start.front() == '#')
            continue;
        const bool indented = isBlank(line.front());
        // After a name, an indented "[x]" or "a=b" is more value text. Before the first name, or
        // right after a section line, an indented line is read like any other.
        if (indented && !lastName.empty()) {
            value.assign(trim(start.substr(0, stopAt(start, nullptr))));
            if (!handler(user, section.c_str(), lastName.c_str(), value.c_str()))
                fail();
        } else if (start.front() == '[') {
            std::string_view rest = start.substr(1);
            const size_t close = stopAt(rest, "]");
            if (close < rest.size() && rest[close] == ']') {
                section.assign(rest.substr(0, close));
                lastName.clear();
            } else {
                fail();
            }
        } else {
            // The first separator wins: "a=b:c" gives the name "a" and the value "b:c".
            const size_t sep = stopAt(start, "=:");
            if (sep < start.size() && (start[sep] == '=' || start[sep] == ':')) {
                name.assign(trim(start.substr(0, sep)));
                std::string_view rest = start.substr(sep + 1);
                value.assign(trim(rest.substr(0, stopAt(rest, nullptr))));
                // Set before the handler is asked, so indented lines after a refused value still
                // go to this name and not to the one before.
                lastName = name;
                if (!handler(user, section.c_str(), name.c_str(), value.c_str()))
                    fail();
            } else {
                fail();
            }
        }
    }
    return error;
}
