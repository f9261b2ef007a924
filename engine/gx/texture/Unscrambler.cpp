#include "gx/texture/Unscrambler.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace gx {

void Unscrambler::apply(uint8_t* data, size_t size, const ScrambleKey& key) {
    const size_t period = key.key.size();
    if (period == 0 || size == 0)
        return;
    // The masked key repeated to a block of a few hundred bytes, so the inner
    // loop runs over whole blocks without a modulo per byte.
    const size_t repeats = std::max<size_t>(1, 512 / period);
    std::vector<uint8_t> block(period * repeats);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(key.key[i % period]) & key.mask;
    size_t done = 0;
    while (done < size) {
        size_t n = std::min(block.size(), size - done);
        uint8_t* p = data + done;
        for (size_t i = 0; i < n; ++i)
            p[i] ^= block[i];
        done += n;
    }
}

bool Unscrambler::isScrambledName(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".dat";
}

} // namespace gx
