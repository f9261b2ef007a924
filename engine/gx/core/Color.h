/*
 * Three plain colour structs that start out as white (opaque where there is an alpha) and compare
 * channel by channel. The two byte forms can also be written to a stream as text; no conversion
 * between the three is defined here.
 */
#pragma once
// Colours: 3 and 4 bytes, and 4 floats for drawing. Plain values.

#include <cstdint>
#include <ostream>

namespace gx {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

struct Color4F {
    // Full intensity is 1 here, against 255 in the byte structs. Values are stored as given, with
    // no clamping to 0..1, and equality is exact, so a rounding difference in one channel makes
    // two colours unequal.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// The int() casts matter: a stream prints a uint8_t as a character, so a red of 65 would come out
// as the letter A instead of 65.
inline std::ostream& operator<<(std::ostream& os, const Color3B& c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

} // namespace gx
