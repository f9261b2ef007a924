#pragma once
// Reading the lists of a server reply, in the older free-function form of
// ZRReply::List: the reply names a count and an array, and a count larger
// than the array must not read past its end. Any thread; the reply must not
// change meanwhile.

#include "data/ZRReply.h"

#include <cjson/cJSON.h>

#include <climits>

namespace ZRReplyList {

// The array `arrayKey` and how many of its elements to read: the reply's
// `countKey` (a number or a number in a string; 0 when missing), cut to the
// array's length. 0 (and a null array) when the array is missing.
inline int Length(const cJSON* reply, const char* countKey, const char* arrayKey, const cJSON** array) {
    const cJSON* items = cJSON_GetObjectItemCaseSensitive(reply, arrayKey);
    *array = cJSON_IsArray(items) ? items : nullptr;
    const ZRReply::Rows rows = ZRReply(reply).List(countKey, arrayKey);
    return rows.Count() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(rows.Count());
}

} // namespace ZRReplyList
