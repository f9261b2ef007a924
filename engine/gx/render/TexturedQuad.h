#pragma once
// Four corners of a textured rectangle: position (node space when a node
// hands it to the renderer, world space in a recorded draw list), colour with
// opacity, and texture coordinates (u right, v down; beyond 0..1 the
// texture's wrap mode decides). A plain value.

#include "gx/core/Color.h"
#include "gx/core/Point.h"

namespace gx {

struct QuadVertex {
    Point pos;
    Color4B color;
    float u = 0;
    float v = 0;
};

struct TexturedQuad {
    QuadVertex bl, br, tl, tr;

    void setColor(const Color4B& c) { bl.color = br.color = tl.color = tr.color = c; }
    // Corners from a rectangle, texture coordinates untouched.
    void setRect(float x0, float y0, float x1, float y1) {
        bl.pos = Point(x0, y0);
        br.pos = Point(x1, y0);
        tl.pos = Point(x0, y1);
        tr.pos = Point(x1, y1);
    }
};

} // namespace gx
