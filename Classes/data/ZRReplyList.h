#pragma once
// Reading the lists of a server reply: the reply names a count and an array,
// and a count larger than the array must not read past its end. Any thread;
// the reply must not change meanwhile.

#include <cjson/cJSON.h>

#include "data/ZRJsonField.h"
#include "gx/core/Log.h"

#include <algorithm>

namespace ZRReplyList {

// The array `arrayKey` and how many of its elements to read: the reply's
// `countKey` (a number or a number in a string; 0 when missing), cut to the
// array's length. 0 (and a null array) when the array is missing.
inline int Length(const cJSON* reply, const char* countKey, const char* arrayKey, const cJSON** array) {
    const cJSON* items = cJSON_GetObjectItemCaseSensitive(reply, arrayKey);
    *array = cJSON_IsArray(items) ? items : nullptr;
    int count = 0;
    ZRJsonField::Int(reply, countKey, count);
    if (!*array || count <= 0)
        return 0;
    int size = cJSON_GetArraySize(*array);
    if (count > size)
        gx::log("reply list %s: count %d, %d elements", arrayKey, count, size);
    return std::min(count, size);
}

} // namespace ZRReplyList
