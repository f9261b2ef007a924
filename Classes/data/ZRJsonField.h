#pragma once
// Reading one optional field of a server record. The server sends most
// numbers as strings ("12"), some as JSON numbers; both are accepted. Each
// reader returns false and leaves `out` alone when the key is absent or holds
// neither form. Any thread; the object must not change meanwhile.

#include <cjson/cJSON.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace ZRJsonField {

inline bool Int(const cJSON* object, const char* key, int& out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsString(item) && item->valuestring) {
        out = std::atoi(item->valuestring);
        return true;
    }
    if (cJSON_IsNumber(item)) {
        out = item->valueint;
        return true;
    }
    return false;
}

// Whole seconds and other values that may pass the int range.
inline bool Long(const cJSON* object, const char* key, long& out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsString(item) && item->valuestring) {
        out = std::strtol(item->valuestring, nullptr, 10);
        return true;
    }
    if (cJSON_IsNumber(item)) {
        double v = item->valuedouble;
        out = v >= 9.2e18 ? LONG_MAX : v <= -9.2e18 ? LONG_MIN : static_cast<long>(v);
        return true;
    }
    return false;
}

inline bool Float(const cJSON* object, const char* key, float& out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsString(item) && item->valuestring) {
        out = static_cast<float>(std::strtod(item->valuestring, nullptr));
        return true;
    }
    if (cJSON_IsNumber(item)) {
        out = static_cast<float>(item->valuedouble);
        return true;
    }
    return false;
}

inline bool String(const cJSON* object, const char* key, std::string& out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsString(item) && item->valuestring) {
        out = item->valuestring;
        return true;
    }
    return false;
}

} // namespace ZRJsonField
