#pragma once
// A cubic Bezier path: two control points and the end point (the start is
// where the target is). A plain value.

#include "gx/core/Point.h"

namespace gx {

struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

} // namespace gx
