/*
 * A rectangle stored as origin and size, with its edges, centre, hit tests, overlap and union
 * worked out on demand from those two. The tests assume sizes that are not negative: with a width
 * of -5 the maximum x lies below the minimum and no point is contained.
 */
#pragma once
// Axis-aligned rectangle: origin at the lower left, then size. A plain value.

#include "gx/core/Point.h"
#include "gx/core/Size.h"

#include <algorithm>

namespace gx {

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges included, as a touch on the border still hits.
    constexpr bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that merely share an edge count as intersecting, because the comparisons are
    // strict.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect intersection(const Rect& r) const {
        float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
        // Stricter than intersectsRect(): a shared edge has no area. For (0, 0, 10, 10) and (10,
        // 0, 5, 5) both x0 and x1 are 10, so the answer is an empty rectangle at the origin, not
        // at the edge.
        if (x1 <= x0 || y1 <= y0)
            return Rect();
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // An empty rectangle still counts as a point to cover: Rect() joined with (5, 5, 2, 2) gives
    // (0, 0, 7, 7).
    Rect unionWith(const Rect& r) const {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << "]";
}

} // namespace gx
