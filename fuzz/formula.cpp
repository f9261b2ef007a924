// Arbitrary bytes as a formula of the magic table: evaluating must neither
// crash nor give a value that is not finite.

#include "GdTreeNode.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const size_t before = text.size();
    float result = 0;
    GdTreeNode::evalExpression(text, result);
    if (!std::isfinite(result) || text.size() > before)
        std::abort();
    return 0;
}
