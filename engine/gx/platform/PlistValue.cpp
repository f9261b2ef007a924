/*
 * Implements a tagged tree value whose scalars, booleans apart, stay as text and are converted
 * anew on each call, so a number can be read where the file held a string. A mismatch raises no
 * error: edits do nothing, lookups give the shared none() value, and conversions give the fallback
 * or a default-built shape. As a failed lookup still yields a value, lookups can be chained
 * without checks between them. The geometry readers pass through asString and then numbersIn.
 */
#include "gx/platform/PlistValue.h"

#include <cstdlib>
#include <vector>

namespace gx {

namespace {

// The numbers of a "{...}" string in order, braces and spaces ignored.
std::vector<float> numbersIn(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        // Only a character that can start a number reaches strtof; braces, commas and spaces are
        // stepped over. "{{2,3},{40,-5}}" gives 2, 3, 40, -5.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot converts nothing and leaves end at p; without this step the loop
            // would never advance.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

} // namespace

const PlistValue& PlistValue::none() {
    static const PlistValue s_none;
    return s_none;
}

PlistValue PlistValue::makeString(Type type, std::string text) {
    PlistValue v(type);
    v.m_text = std::move(text);
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v(Type::Bool);
    v.m_bool = b;
    return v;
}

// A linear search in file order; set() keeps keys unique, so the first match is the only one. The
// reference points into this value and must not be kept across a later set().
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (m_type == Type::Dict)
        for (const auto& [k, v] : m_entries)
            if (k == key)
                return v;
    return none();
}

const PlistValue& PlistValue::at(size_t index) const {
    if (m_type == Type::Array && index < m_items.size())
        return m_items[index];
    return none();
}

// An existing key keeps its place in the order and only its value changes; a new key goes to the
// end.
void PlistValue::set(const std::string& key, PlistValue value) {
    if (m_type != Type::Dict)
        return;
    for (auto& [k, v] : m_entries)
        if (k == key) {
            v = std::move(value);
            return;
        }
    m_entries.emplace_back(key, std::move(value));
}

void PlistValue::append(PlistValue value) {
    if (m_type == Type::Array)
        m_items.push_back(std::move(value));
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (m_type) {
    case Type::String:
    case Type::Integer:
    case Type::Real:
    case Type::Date:
    case Type::Data:
        return m_text;
    case Type::Bool:
        return m_bool ? "true" : "false";
    default:
        return fallback;
    }
}

// Reads the longest numeric prefix, so "12px" gives 12, while text with no leading number gives
// the fallback.
double PlistValue::asDouble(double fallback) const {
    if (m_type == Type::Bool)
        return m_bool ? 1 : 0;
    if (m_type != Type::Integer && m_type != Type::Real && m_type != Type::String)
        return fallback;
    const char* s = m_text.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    return end == s ? fallback : v;
}

int PlistValue::asInt(int fallback) const {
    double d = asDouble(static_cast<double>(fallback));
    // Converting a double beyond int's range is undefined, so the range is tested before the cast.
    // The cast drops the fraction: 3.9 gives 3 and -3.9 gives -3.
    if (d > 2147483647.0 || d < -2147483648.0)
        return fallback;
    return static_cast<int>(d);
}

bool PlistValue::asBool(bool fallback) const {
    if (m_type == Type::Bool)
        return m_bool;
    if (m_type == Type::Integer || m_type == Type::Real)
        return asDouble() != 0;
    // The match is exact and ignores the fallback: "yes" is false even when the fallback is true.
    if (m_type == Type::String)
        return m_text == "true" || m_text == "YES" || m_text == "1";
    return fallback;
}

Point PlistValue::asPoint() const {
    std::vector<float> n = numbersIn(asString());
    return n.size() >= 2 ? Point(n[0], n[1]) : Point();
}

Size PlistValue::asSize() const {
    std::vector<float> n = numbersIn(asString());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

// Needs four numbers, in the order x, y, width, height; further ones are ignored and fewer give a
// default Rect.
Rect PlistValue::asRect() const {
    std::vector<float> n = numbersIn(asString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

} // namespace gx
