// Arbitrary bytes as INI text: reading must not crash, and every name and
// value handed out must stand whole on one line of the input (nothing cut,
// nothing joined across lines).

#include "network/ZRIniReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Input {
    std::string text;
};

int check(void* user, const char*, const char* name, const char* value) {
    const std::string& text = static_cast<Input*>(user)->text;
    for (const char* part : {name, value}) {
        std::string s(part);
        if (s.find('\n') != std::string::npos || text.find(s) == std::string::npos)
            std::abort();
    }
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input{std::string(reinterpret_cast<const char*>(data), size)};
    int line = ZRIniReader::Parse(input.text, &check, &input);
    if (line < 0)
        std::abort();
    return 0;
}
