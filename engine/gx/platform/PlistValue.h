#pragma once
// A value of an XML property list: dictionary, array, string, integer, real,
// boolean, date or data (both kept as their text). Dictionaries keep their
// keys in file order. A plain value.

#include "gx/core/Point.h"
#include "gx/core/Rect.h"
#include "gx/core/Size.h"

#include <string>
#include <utility>
#include <vector>

namespace gx {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Date, Data };

    PlistValue() = default;
    static PlistValue makeString(Type type, std::string text);
    static PlistValue makeBool(bool b);
    static PlistValue makeDict() { return PlistValue(Type::Dict); }
    static PlistValue makeArray() { return PlistValue(Type::Array); }

    Type type() const { return m_type; }
    bool isNone() const { return m_type == Type::None; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }

    // Lookups give an empty value when the key or index is not there.
    const PlistValue& operator[](const std::string& key) const;
    const PlistValue& at(size_t index) const;
    bool has(const std::string& key) const { return !(*this)[key].isNone(); }
    size_t size() const { return m_type == Type::Dict ? m_entries.size() : m_items.size(); }
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return m_entries; }
    const std::vector<PlistValue>& items() const { return m_items; }

    void set(const std::string& key, PlistValue value);
    void append(PlistValue value);

    // Conversions; numbers also read from strings and the other way round.
    std::string asString(const std::string& fallback = "") const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // "{x,y}", "{w,h}" and "{{x,y},{w,h}}" strings as sheet tools write them.
    Point asPoint() const;
    Size asSize() const;
    Rect asRect() const;

    static const PlistValue& none();

private:
    explicit PlistValue(Type t) : m_type(t) {}

    Type m_type = Type::None;
    std::string m_text;
    bool m_bool = false;
    std::vector<std::pair<std::string, PlistValue>> m_entries;
    std::vector<PlistValue> m_items;
};

} // namespace gx
