#pragma once
// 2-D affine transform [a c tx; b d ty]. A plain value.

#include "gx/core/Point.h"
#include "gx/core/Rect.h"

#include <ostream>

namespace gx {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    AffineTransform translate(float x, float y) const;
    AffineTransform scale(float sx, float sy) const;
    AffineTransform rotate(float radians) const;
    // this first, then other: p -> other(this(p)).
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform invert() const;
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

std::ostream& operator<<(std::ostream& os, const AffineTransform& t);

} // namespace gx
