#pragma once
// What visiting the scene tree draws into. The base renderer draws nothing;
// back-ends (the draw-list recorder for tests, the OpenGL one for the desktop)
// override the hooks. Render-texture passes may come inside a frame or
// between frames (screens build their outlines while they lay out); a
// back-end either draws them into the target at once or keeps them and draws
// them before the next frame. Main thread only.

#include "gx/core/AffineTransform.h"
#include "gx/core/Color.h"
#include "gx/core/Rect.h"
#include "gx/core/Size.h"
#include "gx/render/BlendFunc.h"
#include "gx/render/TexturedQuad.h"

#include <cstddef>

namespace gx {

class GLProgram;
class Node;
class Texture2D;

// What a run of quads shows: pictures (sprites, 9-slices, atlas labels) or
// the texture of a TrueType label.
enum class DrawKind { Quad, Label };

// Quads in node space that share a texture, blend function and program.
struct QuadDraw {
    DrawKind kind = DrawKind::Quad;
    Texture2D* texture = nullptr;
    const TexturedQuad* quads = nullptr;
    size_t count = 0;
    BlendFunc blend;
    GLProgram* program = nullptr;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // One frame: begin, the tree's draw calls, end.
    virtual void beginFrame(const Size& designSize) { (void)designSize; }
    virtual void endFrame() {}
    // The GL context was lost and made again: reload programs and textures.
    virtual void contextRecreated() {}

    // Draws from here to endRenderPass go into `target` (a render texture's
    // picture; positions in its pixels, origin at its lower-left corner,
    // rows stored top-down like any picture's). With `clear` the target is
    // first filled with `clearColor` (components 0..1).
    virtual void beginRenderPass(Texture2D* target, bool clear, const Color4F& clearColor) {
        (void)target;
        (void)clear;
        (void)clearColor;
    }
    virtual void endRenderPass(Texture2D* target) { (void)target; }

    // Textured quads of `node`, placed by its node-to-world transform. A
    // quad whose bl and br corners coincide is the triangle (bl, tl, tr).
    virtual void drawQuads(const Node& node, const AffineTransform& nodeToWorld, const QuadDraw& draw) {
        (void)node;
        (void)nodeToWorld;
        (void)draw;
    }

    // An untextured rectangle of `node` (node coordinates) in one colour.
    virtual void drawSolidRect(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect,
                               const Color4B& color, const BlendFunc& blend) {
        (void)node;
        (void)nodeToWorld;
        (void)rect;
        (void)color;
        (void)blend;
    }

    // Until the matching endClip, what is drawn shows only inside `rect`
    // (node coordinates of `node`, placed by its node-to-world transform).
    // Clips nest: the inner one is cut by the outer ones.
    virtual void beginClip(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect) {
        (void)node;
        (void)nodeToWorld;
        (void)rect;
    }
    virtual void endClip(const Node& node) { (void)node; }
};

} // namespace gx
