/*
 * Turns each draw call into DrawCommands holding world-space corners. Between beginFrame() and
 * endFrame(), target() sends quads, solids and passes to the frame's list, and at other times to a
 * second list that the next beginFrame() moves to the front of its frame. The lists retain the
 * textures, so recorded pointers stay valid until the commands are cleared.
 */
#include "gx/render/NullRenderer.h"

#include "gx/render/GLProgram.h"
#include "gx/scene/Director.h"
#include "gx/scene/Node.h"
#include "gx/texture/Texture2D.h"

namespace gx {

NullRenderer::~NullRenderer() {
    // Asks only for a director that already exists, and unhooks only if this is still its
    // renderer, so a replacement set meanwhile stays.
    if (Director* d = Director::existingInstance())
        if (d->getRenderer() == this)
            d->setRenderer(nullptr);
}

void NullRenderer::beginFrame(const Size&) {
    // The old frame goes first, or the commands moved in from between frames would be cleared with
    // it. append() also leaves m_between empty, so they open one frame only.
    m_list.clear();
    m_list.append(m_between);
    m_inFrame = true;
}

void NullRenderer::beginRenderPass(Texture2D* texture, bool clear, const Color4F& clearColor) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PassBegin;
    c.texture = texture;
    c.textureName = texture ? texture->getName() : std::string();
    c.clear = clear;
    c.clearColor = clearColor;
    target().add(std::move(c));
}

void NullRenderer::endRenderPass(Texture2D* texture) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PassEnd;
    c.texture = texture;
    c.textureName = texture ? texture->getName() : std::string();
    target().add(std::move(c));
}

void NullRenderer::drawQuads(const Node& node, const AffineTransform& nodeToWorld, const QuadDraw& draw) {
    // Returns before any name is built, so an empty run records nothing.
    if (draw.count == 0)
        return;
    // Names once per run of quads: a particle system hands over hundreds.
    const std::string source = node.describe();
    std::string textureName = draw.texture ? draw.texture->getName() : std::string();
    // The suffix becomes part of the recorded name, so DrawList::withTexture() finds such quads
    // only when given the name with it.
    if (draw.texture && draw.texture->isPlaceholder())
        textureName += "(placeholder)";
    const std::string program = draw.program ? draw.program->getName() : std::string();
    DrawList& list = target();
    for (size_t i = 0; i < draw.count; ++i) {
        DrawCommand c;
        c.kind = draw.kind == DrawKind::Label ? DrawCommand::Kind::Label : DrawCommand::Kind::Quad;
        c.source = source;
        c.texture = draw.texture;
        c.textureName = textureName;
        c.quad = draw.quads[i];
        // Works on the copy, leaving the caller's quads in node space. Each corner is transformed
        // by itself, so rotation and skew survive in the command, and only worldRect() reduces
        // them to a box.
        for (QuadVertex* v : {&c.quad.bl, &c.quad.br, &c.quad.tl, &c.quad.tr})
            v->pos = nodeToWorld.apply(v->pos);
        c.blend = draw.blend;
        c.program = program;
        list.add(std::move(c));
    }
}

void NullRenderer::drawSolidRect(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect,
                                 const Color4B& color, const BlendFunc& blend) {
    // Texture pointer, texture name and program keep their empty defaults, which is how a solid
    // rectangle is told from a textured quad besides its kind.
    DrawCommand c;
    c.kind = DrawCommand::Kind::Solid;
    c.source = node.describe();
    c.quad.setRect(rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMaxY());
    for (QuadVertex* v : {&c.quad.bl, &c.quad.br, &c.quad.tl, &c.quad.tr})
        v->pos = nodeToWorld.apply(v->pos);
    c.quad.setColor(color);
    c.blend = blend;
    target().add(std::move(c));
}

void NullRenderer::beginClip(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipBegin;
    c.source = node.describe();
    // The clip rectangle travels in the quad's corners; under a rotated node describe() prints
    // their bounding box.
    c.quad.setRect(rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMaxY());
    for (QuadVertex* v : {&c.quad.bl, &c.quad.br, &c.quad.tl, &c.quad.tr})
        v->pos = nodeToWorld.apply(v->pos);
    m_list.add(std::move(c));
}

void NullRenderer::endClip(const Node& node) {
    // The quad is left at its default because describe() returns before printing a rectangle for
    // this kind.
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    c.source = node.describe();
    m_list.add(std::move(c));
}

} // namespace gx
