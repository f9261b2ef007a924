// Arbitrary bytes as a display text: filling it must neither crash nor
// grow it beyond what its specifiers can add.

#include "ZRTextFill.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = "Ryn %d %s %%";
    const std::string out = ZRUTIL::FillText(text, {-9223372036854775807LL - 1, name, 42, "x"});
    // Each "%" can become at most one argument (or a width of 99): the
    // output is bounded by the input times the longest replacement.
    if (out.size() > (size + 1) * (name.size() + 100))
        std::abort();
    // Without a "%" the text comes back unchanged.
    if (text.find('%') == std::string::npos && out != text)
        std::abort();
    return 0;
}
