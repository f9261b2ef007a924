#include "gx/render/NullRenderer.h"

#include "gx/render/GLProgram.h"
#include "gx/scene/Director.h"
#include "gx/scene/Node.h"
#include "gx/texture/Texture2D.h"

namespace gx {

NullRenderer::~NullRenderer() {
    if (Director* d = Director::existingInstance())
        if (d->getRenderer() == this)
            d->setRenderer(nullptr);
}

void NullRenderer::beginFrame(const Size&) {
    m_list.clear();
}

void NullRenderer::drawQuads(const Node& node, const AffineTransform& nodeToWorld, const QuadDraw& draw) {
    for (size_t i = 0; i < draw.count; ++i) {
        DrawCommand c;
        c.kind = draw.kind == DrawKind::Label ? DrawCommand::Kind::Label : DrawCommand::Kind::Quad;
        c.source = node.describe();
        c.texture = draw.texture;
        c.textureName = draw.texture ? draw.texture->getName() : std::string();
        if (draw.texture && draw.texture->isPlaceholder())
            c.textureName += "(placeholder)";
        c.quad = draw.quads[i];
        for (QuadVertex* v : {&c.quad.bl, &c.quad.br, &c.quad.tl, &c.quad.tr})
            v->pos = nodeToWorld.apply(v->pos);
        c.blend = draw.blend;
        c.program = draw.program ? draw.program->getName() : std::string();
        m_list.add(std::move(c));
    }
}

void NullRenderer::drawSolidRect(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect,
                                 const Color4B& color, const BlendFunc& blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Solid;
    c.source = node.describe();
    c.quad.setRect(rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMaxY());
    for (QuadVertex* v : {&c.quad.bl, &c.quad.br, &c.quad.tl, &c.quad.tr})
        v->pos = nodeToWorld.apply(v->pos);
    c.quad.setColor(color);
    c.blend = blend;
    m_list.add(std::move(c));
}

void NullRenderer::beginClip(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipBegin;
    c.source = node.describe();
    c.quad.setRect(rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMaxY());
    for (QuadVertex* v : {&c.quad.bl, &c.quad.br, &c.quad.tl, &c.quad.tr})
        v->pos = nodeToWorld.apply(v->pos);
    m_list.add(std::move(c));
}

void NullRenderer::endClip(const Node& node) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    c.source = node.describe();
    m_list.add(std::move(c));
}

} // namespace gx
