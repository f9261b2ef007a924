#pragma once
// Reads INI text (the patch description from the server, the settings files
// of the package) and hands each value to a handler, line by line:
//   [section]            a section; names end at "]"
//   name=value           or name:value; blanks around both are trimmed
//   ; comment, # comment a whole-line comment; " ;" after a value starts one
//     more text          an indented line continues the last name's value:
//                        the handler gets that name again with this text
// A UTF-8 byte order mark before the first line is skipped; lines end at
// "\n" (a "\r" before it is trimmed); the text ends at its first NUL byte.
//
// Lines have no length limit below kMaxLine, so a long value reaches the
// handler whole (a text of any length is never cut, so neither is a UTF-8
// character). A line longer than kMaxLine is skipped whole as an error: no
// piece of it is ever read as a name of its own. Reading goes on after an
// error line. Any thread; no state.

#include <cstddef>
#include <string>

class ZRIniReader {
public:
    // Returns 0 to refuse a value (counted as an error of its line).
    using Handler = int (*)(void* user, const char* section, const char* name, const char* value);

    static constexpr size_t kMaxLine = 64 * 1024;

    // 0 when every line was read; else the number (from 1) of the first line
    // that was not: without "=" or ":", a "[" without "]", longer than
    // kMaxLine, or refused by the handler.
    static int Parse(const std::string& text, Handler handler, void* user);
};
