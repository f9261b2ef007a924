// Arbitrary bytes as a server reply read through ZRReply: whatever the JSON,
// numbers stay inside the range asked for, a list never walks past its
// array or yields a non-record, and nothing crashes.

#include "data/ZRReply.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Each name is tried at each level checked. "count" is also the count field given to List below,
// so the input controls both the count and the array it is held against.
const char* const kKeys[] = {"result", "count", "data", "v", "a", ""};

// Levels 0 to 3 are checked. The depth limit is what ends the recursion: reply.Object(key) is
// followed even when the key is absent.
void Check(const ZRReply& reply, int depth) {
    for (const char* key : kKeys) {
        const long long held = reply.Clamped(key, -5, 5, 0);
        if (held < -5 || held > 5)
            std::abort();
        int i = 0;
        long l = 0;
        float f = 0;
        std::string s;
        reply.Read(key, i);
        reply.Read(key, l);
        reply.Read(key, f);
        reply.Read(key, s);
        (void)reply.Yes(key);
        (void)reply.Text(key);
        if (std::isnan(f))
            std::abort();
        const ZRReply::Rows rows = reply.List("count", key);
        const cJSON* array = cJSON_GetObjectItemCaseSensitive(reply.Json(), key);
        // Measured from the raw JSON, not through ZRReply: with a count of 9 and an array of 2,
        // rows.Count() may be 2 at most.
        const size_t size = cJSON_IsArray(array) ? static_cast<size_t>(cJSON_GetArraySize(array)) : 0;
        if (rows.Count() > size)
            std::abort();
        size_t walked = 0;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const ZRReply row = *it;
            if (!row || it.Index() >= rows.Count())
                std::abort();
            // Counted apart from it.Index(), so an iterator that never reaches end() is caught
            // too.
            if (++walked > rows.Count())
                std::abort();
            if (depth < 3)
                Check(row, depth + 1);
        }
        (void)rows.At(rows.Count());
        if (depth < 3)
            Check(reply.Object(key), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Parsing ends at the first zero byte. Text that is not JSON gives null, and that reply goes
    // through Check as well.
    cJSON* json = cJSON_Parse(text.c_str());
    Check(ZRReply(json), 0);
    cJSON_Delete(json);
    return 0;
}
