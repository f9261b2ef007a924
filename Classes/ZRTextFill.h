#pragma once
// Filling the blanks of a display text. Texts from the database are never
// printf formats: FillText copies the text and replaces only these
// specifiers, left to right:
//   %d, %Nd, %0Nd   the next number argument (N: a width of one or two digits)
//   %s              the next text argument
//   %%              a single "%"
// Numbers and texts are taken in their own order, so a specifier never takes
// an argument of the other kind. A specifier with no argument of its kind
// left, and any other "%" sequence, stays as written. Arguments left over
// are ignored. Keeps no state; any thread.

#include <initializer_list>
#include <string>

namespace ZRUTIL {

class TextArg {
public:
    TextArg(int v) : m_number(v) {}
    TextArg(long v) : m_number(v) {}
    TextArg(long long v) : m_number(v) {}
    TextArg(unsigned v) : m_number(v) {}
    // A null text counts as "".
    TextArg(const char* s) : m_isText(true), m_text(s ? s : "") {}
    TextArg(const std::string& s) : m_isText(true), m_text(s) {}

    bool isText() const { return m_isText; }
    long long number() const { return m_number; }
    const std::string& text() const { return m_text; }

private:
    bool m_isText = false;
    long long m_number = 0;
    std::string m_text;
};

// A null text gives "".
std::string FillText(const char* text, std::initializer_list<TextArg> args);
std::string FillText(const std::string& text, std::initializer_list<TextArg> args);

} // namespace ZRUTIL
