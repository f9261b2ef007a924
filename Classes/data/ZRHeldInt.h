#pragma once
// Arithmetic on values that came from outside (a card's stats, a balance, a
// count): each reply field is already held to the int range when it is read
// (ZRReply), but a sum or a scaled value of two such fields may still pass
// it. These helpers hold the result at the nearest end of the int range
// instead of wrapping (undefined for a signed int). Any thread.

#include <climits>
#include <cmath>

namespace ZRHeldInt {

// A long long held to the int range.
constexpr int Held(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// a + b, held to the int range (two ints never overflow a long long).
constexpr int Add(int a, int b) {
    return Held(static_cast<long long>(a) + b);
}

// A double as an int, cut towards zero and held to the int range; 0 for NaN.
inline int FromDouble(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace ZRHeldInt
