/*
 * Works out new transforms from old ones; the operations return their result and leave the
 * original unchanged. translate, scale and rotate put the new step before the existing transform,
 * while concat puts the other transform after it.
 */
#include "gx/core/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace gx {

// A rotation can bring any corner to the edge of the box, so all four are mapped: the unit square
// turned by 90 degrees spans x from -1 to 0.
Rect AffineTransform::apply(const Rect& r) const {
    Point p0 = apply(Point(r.getMinX(), r.getMinY()));
    Point p1 = apply(Point(r.getMaxX(), r.getMinY()));
    Point p2 = apply(Point(r.getMinX(), r.getMaxY()));
    Point p3 = apply(Point(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The offset passes through the existing axes: after a scale by 2, translate(5, 0) adds 10 to tx.
AffineTransform AffineTransform::translate(float x, float y) const {
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

AffineTransform AffineTransform::scale(float sx, float sy) const { return {a * sx, b * sx, c * sy, d * sy, tx, ty}; }

AffineTransform AffineTransform::rotate(float radians) const {
    float s = std::sin(radians), co = std::cos(radians);
    return {a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return {a * o.a + b * o.c,         a * o.b + b * o.d,         c * o.a + d * o.c,
            c * o.b + d * o.d,         tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale by 0, has no inverse and comes back
    // unchanged, which avoids dividing by zero.
    if (det == 0)
        return *this;
    float inv = 1.0f / det;
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

std::ostream& operator<<(std::ostream& os, const AffineTransform& t) {
    return os << "[" << t.a << " " << t.c << " " << t.tx << "; " << t.b << " " << t.d << " " << t.ty << "]";
}

} // namespace gx
