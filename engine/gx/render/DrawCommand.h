#pragma once
// One recorded draw: a textured quad, a label's texture quad or a solid
// rectangle, in world space (design points, origin at the lower left); the
// start or end of a clipping rectangle (the quad's corners are the clip
// rectangle; an end has none); or the start or end of a render-texture pass.
// Commands between a pass's start and end draw into the pass's target
// texture instead of the frame, in the target's pixels (origin at its
// lower-left corner). A quad whose two bottom corners coincide is a triangle
// (bl, tl, tr). The texture pointer (for a pass, its target) is kept alive by
// the draw list that holds the command. A plain value otherwise; main thread
// only.

#include "gx/core/Rect.h"
#include "gx/render/BlendFunc.h"
#include "gx/render/TexturedQuad.h"

#include <string>

namespace gx {

class Texture2D;

struct DrawCommand {
    enum class Kind { Quad, Label, Solid, ClipBegin, ClipEnd, PassBegin, PassEnd };

    Kind kind = Kind::Quad;
    std::string source;      // class (or name) of the node that drew it
    std::string textureName; // empty for solid rectangles
    Texture2D* texture = nullptr;
    TexturedQuad quad; // world-space corners
    BlendFunc blend;
    std::string program; // program name, empty for solid rectangles
    // Pass start only: the target is first filled with the clear colour.
    bool clear = false;
    Color4F clearColor{0, 0, 0, 0};

    // Bounding box of the four corners.
    Rect worldRect() const;
    const Color4B& color() const { return quad.bl.color; }
    // "quad Sprite tex=a.png rect=[x, y, w, h] uv=(u,v)-(u,v) color=rgb(r,g,b) opacity=a blend=normal"
    // (uv of the top-left then the bottom-right corner); "clip-begin ScrollView
    // rect=[x, y, w, h]" and "clip-end ScrollView"; "pass-begin
    // tex=render-texture-1 size=[w, h] clear=rgba(r,g,b,a)" (no clear part
    // without a clear) and "pass-end tex=render-texture-1".
    std::string describe() const;
};

} // namespace gx
