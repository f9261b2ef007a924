/*
 * Splits the bytes by index parity, in two passes over one reserved buffer.
 */
#include "zrcommon/PaymentSeal.h"

namespace zrcommon {

std::string paymentSealText(const std::string& orderId) {
    std::string out;
    out.reserve(orderId.size());
    for (size_t i = 1; i < orderId.size(); i += 2)
        out += orderId[i];
    if (!orderId.empty()) {
        size_t lastEven = (orderId.size() - 1) & ~static_cast<size_t>(1);
        // i stays two above the index it reads, so the unsigned counter ends at 0 instead of
        // wrapping.
        for (size_t i = lastEven + 2; i >= 2; i -= 2)
            out += orderId[i - 2];
    }
    return out;
}

} // namespace zrcommon
