/*
 * Looks up fields in a cJSON object and converts them to the program's types with range checks. A
 * getter finds its item through Item and passes numbers to one of the Number overloads, which
 * parse or truncate the value and hold it to the caller's range. Lists come back as Rows, a
 * counted window on the array whose iterator steps over elements that are not objects. Nothing
 * here copies or frees the JSON, so views, rows and iterators depend on the tree staying alive.
 */
#include "data/ZRReply.h"

#include "gx/core/Log.h"

#include <cjson/cJSON.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool IsBlank(char c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading blanks, a sign and digits, as the server writes its numbers; what
// follows is ignored and no digits read as 0. Saturates instead of
// overflowing; `outside` tells that it did.
long long ParseWhole(const char* text, bool& outside) {
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Kept as a magnitude below 2^63 + 1, so LLONG_MIN still fits.
    unsigned long long magnitude = 0;
    const unsigned long long limit = static_cast<unsigned long long>(LLONG_MAX) + 1;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // The test is turned round so that the multiplication below cannot overflow. With
        // 922337203685477580 read so far, a next digit 8 passes and gives exactly 2^63, while a 9
        // lowers the quotient to 922337203685477579 and saturates.
        if (magnitude > (limit - static_cast<unsigned long long>(*p - '0')) / 10) {
            magnitude = limit;
            outside = true;
            while (*p >= '0' && *p <= '9')
                ++p;
            break;
        }
        magnitude = magnitude * 10 + static_cast<unsigned long long>(*p - '0');
    }
    // A magnitude of 2^63 has no positive long long to negate, so LLONG_MIN is returned directly.
    // The text "-9223372036854775808" is therefore read exactly and not marked outside.
    if (negative)
        return magnitude >= limit ? LLONG_MIN : -static_cast<long long>(magnitude);
    // 2^63 passes the loop for the sake of the negative case; without a minus sign it is one too
    // large.
    if (magnitude > static_cast<unsigned long long>(LLONG_MAX)) {
        outside = true;
        return LLONG_MAX;
    }
    return static_cast<long long>(magnitude);
}

// A JSON number towards zero, held inside the long long range.
long long WholeOf(double value, bool& outside) {
    // 2^63 exactly: the first double past LLONG_MAX.
    constexpr double kTop = 9223372036854775808.0;
    if (value >= kTop) {
        outside = true;
        return LLONG_MAX;
    }
    if (value < -kTop) {
        outside = true;
        return LLONG_MIN;
    }
    // Only reached for values that fit, since casting a double beyond the range is undefined. The
    // cast drops the fraction: -2.9 becomes -2.
    return static_cast<long long>(value);
}

const char* Named(const char* key) {
    return key ? key : "(element)";
}

// The value held to [lo, hi], logged when it was (or had been) outside.
long long Held(long long value, bool outside, const char* key, long long lo, long long hi) {
    // The flag is needed besides the comparison because a saturated value can lie inside [lo, hi]
    // when that is the full long long range. For an int field, "99999999999" parses without
    // saturating and is held at 2147483647.
    if (outside || value < lo || value > hi) {
        const long long held = value < lo ? lo : value > hi ? hi : value;
        gx::log("reply: \"%s\" out of range, held at %lld", Named(key), held);
        return held;
    }
    return value;
}

} // namespace

// ---- the conversion -----------------------------------------------------

long long ZRReply::NumberOfText(const char* text, const char* key, long long lo, long long hi) {
    bool outside = false;
    // A null text counts as 0, which is then held like any other value: with lo at 1 the result is
    // 1.
    const long long value = text ? ParseWhole(text, outside) : 0;
    return Held(value, outside, key, lo, hi);
}

// Writes out only when it returns true, which the getters with a fallback rely on. An empty string
// is a usable value and gives 0, so it replaces the fallback; JSON null, true, objects and arrays
// do not.
bool ZRReply::Number(const cJSON* item, const char* key, long long lo, long long hi, long long& out) {
    long long value = 0;
    bool outside = false;
    if (cJSON_IsString(item) && item->valuestring) {
        value = ParseWhole(item->valuestring, outside);
    } else if (cJSON_IsNumber(item)) {
        // NaN passes every range comparison as false and has no whole value, so it is refused
        // before the cast.
        if (std::isnan(item->valuedouble))
            return false;
        value = WholeOf(item->valuedouble, outside);
    } else {
        return false;
    }
    out = Held(value, outside, key, lo, hi);
    return true;
}

bool ZRReply::Number(const cJSON* item, const char* key, float& out) {
    double value = 0;
    if (cJSON_IsString(item) && item->valuestring) {
        // Unlike ParseWhole, strtod reads fractions and exponents, so "1.5" stays 1.5 here but is
        // 1 in an int field. It also accepts "nan" and "inf", hence the checks after both
        // branches.
        value = std::strtod(item->valuestring, nullptr);
    } else if (cJSON_IsNumber(item)) {
        value = item->valuedouble;
    } else {
        return false;
    }
    if (std::isnan(value))
        return false;
    // Infinity is caught here too and ends at the largest finite float.
    if (value > FLT_MAX || value < -FLT_MAX) {
        value = value > 0 ? FLT_MAX : -FLT_MAX;
        gx::log("reply: \"%s\" out of range, held at %g", Named(key), value);
    }
    out = static_cast<float>(value);
    return true;
}

// ---- the view -----------------------------------------------------------

ZRReply::ZRReply(const cJSON* object) : m_pObject(cJSON_IsObject(object) ? object : nullptr) {}

const cJSON* ZRReply::Item(const char* key) const {
    // An empty view or a null key gives null, which the cJSON type checks accept as no match; this
    // is what makes chained look-ups work. Key case matters.
    return m_pObject && key ? cJSON_GetObjectItemCaseSensitive(m_pObject, key) : nullptr;
}

std::vector<int> ZRReply::Ints(const char* arrayKey) const {
    std::vector<int> out;
    const cJSON* array = Item(arrayKey);
    if (!cJSON_IsArray(array))
        return out;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array) {
        long long value = 0;
        if (Number(element, arrayKey, INT_MIN, INT_MAX, value))
            out.push_back(static_cast<int>(value));
        else
            gx::log("reply: an element of \"%s\" is no number, skipped", Named(arrayKey));
    }
    return out;
}

bool ZRReply::Has(const char* key) const {
    // A key holding JSON null counts as present, though no Read accepts it.
    return Item(key) != nullptr;
}

bool ZRReply::HasList(const char* key) const {
    return cJSON_IsArray(Item(key));
}

bool ZRReply::Read(const char* key, long long& out) const {
    return Number(Item(key), key, LLONG_MIN, LLONG_MAX, out);
}

bool ZRReply::Read(const char* key, long& out) const {
    // Number needs a long long, so the value goes through a local; LONG_MIN and LONG_MAX follow
    // the platform's size of long, which makes the cast below lossless.
    long long value = 0;
    if (!Number(Item(key), key, LONG_MIN, LONG_MAX, value))
        return false;
    out = static_cast<long>(value);
    return true;
}

bool ZRReply::Read(const char* key, int& out) const {
    long long value = 0;
    if (!Number(Item(key), key, INT_MIN, INT_MAX, value))
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ZRReply::Read(const char* key, float& out) const {
    return Number(Item(key), key, out);
}

bool ZRReply::Read(const char* key, std::string& out) const {
    const cJSON* item = Item(key);
    if (!cJSON_IsString(item) || !item->valuestring)
        return false;
    out = item->valuestring;
    return true;
}

int ZRReply::Int(const char* key, int fallback) const {
    // The by-value parameter doubles as the result: Read overwrites it on success and leaves it
    // alone otherwise.
    Read(key, fallback);
    return fallback;
}

long ZRReply::Long(const char* key, long fallback) const {
    Read(key, fallback);
    return fallback;
}

float ZRReply::Float(const char* key, float fallback) const {
    Read(key, fallback);
    return fallback;
}

long long ZRReply::Clamped(const char* key, long long lo, long long hi, long long fallback) const {
    // The fallback is not held to the range, so a caller may pass one outside it, such as -1 with
    // a range from 0, to recognise a missing field.
    long long value = fallback;
    Number(Item(key), key, lo, hi, value);
    return value;
}

std::string ZRReply::Text(const char* key, const std::string& fallback) const {
    std::string value = fallback;
    Read(key, value);
    return value;
}

bool ZRReply::Yes(const char* key) const {
    const cJSON* item = Item(key);
    return cJSON_IsString(item) && item->valuestring && std::string(item->valuestring) == "Y";
}

ZRReply ZRReply::Object(const char* key) const {
    return ZRReply(Item(key));
}

ZRReply::Rows ZRReply::List(const char* countKey, const char* arrayKey) const {
    const cJSON* array = Item(arrayKey);
    if (!cJSON_IsArray(array))
        return Rows();
    long long count = 0;
    // A missing count leaves 0 and a negative one is held at 0, so both give no rows even when the
    // array has elements. A count of "5" on 3 elements becomes 3.
    Number(Item(countKey), countKey, 0, LLONG_MAX, count);
    const auto size = static_cast<long long>(cJSON_GetArraySize(array));
    if (count > size) {
        gx::log("reply list %s: count %lld, %lld elements", arrayKey, count, size);
        count = size;
    }
    return Rows(array, static_cast<size_t>(count), arrayKey);
}

ZRReply::Rows ZRReply::List(const char* arrayKey) const {
    const cJSON* array = Item(arrayKey);
    if (!cJSON_IsArray(array))
        return Rows();
    return Rows(array, static_cast<size_t>(cJSON_GetArraySize(array)), arrayKey);
}

std::vector<std::string> ZRReply::Texts(const char* arrayKey) const {
    std::vector<std::string> out;
    const cJSON* array = Item(arrayKey);
    if (!cJSON_IsArray(array))
        return out;
    size_t skipped = 0;
    for (const cJSON* item = array->child; item; item = item->next) {
        if (cJSON_IsString(item) && item->valuestring)
            out.emplace_back(item->valuestring);
        else
            ++skipped;
    }
    if (skipped)
        gx::log("reply list %s: %zu elements that are no text, left out", arrayKey, skipped);
    return out;
}

// ---- rows -----------------------------------------------------------------

ZRReply::Rows::Rows(const cJSON* array, size_t count, const char* name)
    : m_pArray(array), m_nCount(count), m_pName(name ? name : "") {}

// Only ever narrows the window. Negative n becomes 0 first, because the unsigned comparison would
// otherwise see it as huge.
ZRReply::Rows ZRReply::Rows::First(long long n) const {
    Rows rows = *this;
    if (n < 0)
        n = 0;
    if (static_cast<unsigned long long>(n) < m_nCount)
        rows.m_nCount = static_cast<size_t>(n);
    return rows;
}

const cJSON* ZRReply::Rows::Element(size_t i) const {
    // cJSON keeps arrays as linked lists, so each call walks from the first element; the iterator
    // is the cheaper way through a long list.
    return i < m_nCount ? cJSON_GetArrayItem(m_pArray, static_cast<int>(i)) : nullptr;
}

ZRReply ZRReply::Rows::At(size_t i) const {
    const cJSON* item = Element(i);
    // An index past the window gives an empty view without a log line.
    if (i < m_nCount && !cJSON_IsObject(item))
        gx::log("reply list %s: element %zu is no record", m_pName, i);
    return ZRReply(item);
}

ZRReply::Rows::Iterator ZRReply::Rows::begin() const {
    // The iterator keeps a pointer to this Rows, which must outlive the walk.
    return Iterator(this, 0, m_nCount > 0 && m_pArray ? m_pArray->child : nullptr);
}

ZRReply::Rows::Iterator::Iterator(const Rows* rows, size_t index, const cJSON* item)
    : m_pRows(rows), m_nIndex(index), m_pItem(item) {
    // Skipping already here means the first dereference gives a record, or begin equals end when
    // there is none.
    SkipNonRecords();
}

ZRReply ZRReply::Rows::Iterator::operator*() const {
    return ZRReply(m_pItem);
}

ZRReply::Rows::Iterator& ZRReply::Rows::Iterator::operator++() {
    ++m_nIndex;
    m_pItem = m_pItem ? m_pItem->next : nullptr;
    SkipNonRecords();
    return *this;
}

void ZRReply::Rows::Iterator::SkipNonRecords() {
    // Stopping at m_nCount lands on the index of end(), which is all that the comparison looks at.
    // In a list of object, number, object the walk visits indexes 0 and 2.
    while (m_nIndex < m_pRows->m_nCount && !cJSON_IsObject(m_pItem)) {
        gx::log("reply list %s: element %zu is no record", m_pRows->m_pName, m_nIndex);
        ++m_nIndex;
        m_pItem = m_pItem ? m_pItem->next : nullptr;
    }
}
