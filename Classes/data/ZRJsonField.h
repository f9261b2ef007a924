#pragma once
// Reading one optional field of a server record: the older free-function
// form of ZRReply, kept for the readers not yet moved to it. Each reader
// returns false and leaves `out` alone when the key is absent or holds no
// usable value; numbers go through ZRReply's one checked conversion (strings
// or JSON numbers, held to the field's range). Any thread; the object must
// not change meanwhile.

#include "data/ZRReply.h"

#include <cjson/cJSON.h>

#include <string>

namespace ZRJsonField {

inline bool Int(const cJSON* object, const char* key, int& out) {
    return ZRReply(object).Read(key, out);
}

// Whole seconds and other values that may pass the int range.
inline bool Long(const cJSON* object, const char* key, long& out) {
    return ZRReply(object).Read(key, out);
}

inline bool Float(const cJSON* object, const char* key, float& out) {
    return ZRReply(object).Read(key, out);
}

inline bool String(const cJSON* object, const char* key, std::string& out) {
    return ZRReply(object).Read(key, out);
}

} // namespace ZRJsonField
