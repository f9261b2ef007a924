#pragma once
// Small builders shared by the battle cut-ins: frame animations from a
// numbered picture pattern of a resource kind, and full-screen pictures.
// Static members only; main thread only.

#include "gx/core/Point.h"

#include <string>

namespace gx {
class Animate;
class Node;
class Sprite;
} // namespace gx

class CutInUtil {
public:
    // The pictures the pattern names (its %02d) with each number from first
    // to last, of resource kind `kind`, `delay` seconds a frame. Pictures
    // that cannot be loaded are left out (logged); null when none is left.
    static gx::Animate* Frames(int kind, const char* pattern, int first, int last, float delay);
    // The picture of the kind, scaled on each axis to cover width x height
    // and added to the parent at the position; null (logged) when it cannot
    // be loaded.
    static gx::Sprite* Stretched(gx::Node* parent, int kind, const char* name, float width, float height,
                                 const gx::Point& position);
    // A sprite of the picture (logged when it cannot be loaded).
    static gx::Sprite* Picture(const std::string& file);
    // Scales the sprite so that it is `width` points wide.
    static void ScaleToWidth(gx::Sprite* sprite, float width);
    static float ScaleForWidth(const gx::Sprite* sprite, float width);
};
