/*
 * Turns the draw calls of a tree visit into OpenGL ES 2 calls, gathering consecutive quads that
 * share texture, program and blend function into one batch. A stack of targets says where drawing
 * goes: beginFrame puts the frame at the bottom, and each render pass adds one on top with clips
 * of its own. flush draws the waiting batch into the top target under its innermost clip, so
 * beginning or ending a pass or clip flushes first. Begin and end calls have to pair up. A
 * finished frame can be read back as an image or written as a PNG.
 */
#include "gx/render/gl/GLRenderer.h"

#include "gx/core/Log.h"
#include "gx/platform/GLView.h"
#include "gx/render/GLProgram.h"
#include "gx/render/GridMesh.h"
#include "gx/render/ShaderCache.h"
#include "gx/scene/Director.h"
#include "gx/scene/Node.h"
#include "gx/text/Label.h"
#include "gx/texture/Image.h"
#include "gx/texture/PngEncoder.h"
#include "gx/texture/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gx {

namespace {

// Position and texture coordinates are blended, but the colour is a's throughout.
QuadVertex lerp(const QuadVertex& a, const QuadVertex& b, float t) {
    QuadVertex out = a;
    out.pos = Point(a.pos.x + (b.pos.x - a.pos.x) * t, a.pos.y + (b.pos.y - a.pos.y) * t);
    out.u = a.u + (b.u - a.u) * t;
    out.v = a.v + (b.v - a.v) * t;
    return out;
}

} // namespace

GLRenderer::GLRenderer(Output output) : m_output(output), m_atlas([this] { flush(); }) {
    Texture2D::setGLNameHook([this](Texture2D* texture) {
        // Waiting quads that name this texture must be drawn while it still exists. The
        // framebuffer is then forgotten before the texture that may be attached to it.
        if (m_batch.key().texture == texture)
            flush();
        m_atlas.forget(texture);
        m_framebuffers.forget(texture);
        m_textures.forget(texture);
    });
    GLProgram::setGLObjectHook([this](GLProgram* program) {
        // The batch holds a bare pointer to its program, so its quads are drawn before the program
        // goes.
        if (m_batch.key().program == program)
            flush();
        m_programs.forget(program);
    });
}

GLRenderer::~GLRenderer() {
    if (Director* d = Director::existingInstance())
        if (d->getRenderer() == this)
            d->setRenderer(nullptr);
    // The hooks capture this, so they are cleared before the members they call into are destroyed.
    Texture2D::setGLNameHook(nullptr);
    GLProgram::setGLObjectHook(nullptr);
    if (m_vertexBuffer)
        glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer)
        glDeleteBuffers(1, &m_indexBuffer);
}

// The index pattern is the same for any batch and is uploaded once; the vertex buffer is just
// named here and filled on each flush.
void GLRenderer::ensureBuffers() {
    if (m_vertexBuffer)
        return;
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    const std::vector<uint16_t> indices = GLQuadBatch::indices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void GLRenderer::bindTarget(const Target& target) {
    if (m_boundFbo != target.fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        m_boundFbo = target.fbo;
    }
    // Set even when the framebuffer is already bound, because its size can change while its id
    // stays, as with the window's 0.
    glViewport(0, 0, target.width, target.height);
}

// Column-major, with translation in m[12] and m[13]. For width 800, scale 2 and offset 0, x = 200
// becomes pixel 400 and clip 0, and x = 400 becomes pixel 800 and clip 1. A size of 0 counts as 1
// to avoid dividing by zero.
std::array<float, 16> GLRenderer::projection(const Target& t) const {
    // Framebuffer pixels (p * s + o) to clip space.
    const float w = static_cast<float>(std::max(1, t.width)), h = static_cast<float>(std::max(1, t.height));
    std::array<float, 16> m{};
    m[0] = 2 * t.sx / w;
    m[5] = 2 * t.sy / h;
    m[10] = 1;
    m[12] = 2 * t.ox / w - 1;
    m[13] = 2 * t.oy / h - 1;
    m[15] = 1;
    return m;
}

void GLRenderer::beginFrame(const Size& designSize) {
    // Quads left from before belong to the old target, or are dropped if there is none, and must
    // not count in the new statistics.
    flush();
    m_stats = FrameStats();
    if (!m_targets.empty()) {
        log("GLRenderer: %zu render pass(es) still open at the start of a frame", m_targets.size());
        m_targets.clear();
    }
    const GLView* view = Director::getInstance()->getOpenGLView();
    // Without a view the design size is taken as the pixel size, at scale 1 and offset 0.
    const Size frame = view ? view->getFrameSize() : designSize;
    const Rect viewport = view ? view->getViewPortRect() : Rect(Point(), designSize);
    Target t;
    t.width = std::max(1, static_cast<int>(std::lround(frame.width)));
    t.height = std::max(1, static_cast<int>(std::lround(frame.height)));
    // Framebuffer 0 is the window, but in off-screen output it means that none could be made,
    // hence the separate valid flag.
    t.fbo = m_output == Output::Offscreen ? m_framebuffers.frame(t.width, t.height) : 0;
    t.valid = m_output == Output::Window || t.fbo != 0;
    t.sx = view ? view->getScaleX() : 1;
    t.sy = view ? view->getScaleY() : 1;
    t.ox = viewport.origin.x;
    t.oy = viewport.origin.y;
    // An invalid frame is pushed too, so that passes and clips inside it still pair up; flush
    // throws its quads away.
    m_targets.push_back(t);
    m_inFrame = true;
    if (!t.valid)
        return;
    bindTarget(t);
    // glClear obeys the scissor rectangle, so a clip left on by an earlier flush would leave part
    // of the frame uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Keeps the frame's framebuffer and size for readFrame, and its statistics in m_lastStats, before
// the target stack is emptied. Without an open frame it does no more than flush.
void GLRenderer::endFrame() {
    flush();
    if (!m_inFrame)
        return;
    m_inFrame = false;
    if (m_targets.size() > 1)
        log("GLRenderer: %zu render pass(es) still open at the end of a frame", m_targets.size() - 1);
    const Target& frame = m_targets.front();
    m_frameFbo = frame.fbo;
    m_frameWidth = frame.width;
    m_frameHeight = frame.height;
    m_drewFrame = frame.valid;
    m_targets.clear();
    m_lastStats = m_stats;
}

void GLRenderer::contextRecreated() {
    // The old context's objects went with it: forget them, free nothing.
    m_batch.clear();
    m_targets.clear();
    m_atlas.contextLost();
    m_textures.contextLost();
    m_programs.contextLost();
    m_framebuffers.contextLost();
    ShaderCache::getInstance()->reloadDefaultShaders();
    m_vertexBuffer = m_indexBuffer = 0;
    // No target has this id, so the next bindTarget is sure to bind.
    m_boundFbo = ~0u;
    m_inFrame = false;
    m_drewFrame = false;
    m_frameFbo = 0;
}

// The batch is empty on return, whether it was drawn or dropped for lack of a valid target, a
// visible clip or a working program. Target, clip and projection are those in force now, not when
// the quads were queued, so callers flush before changing them.
void GLRenderer::flush() {
    if (m_batch.empty())
        return;
    if (m_targets.empty() || !current().valid) {
        m_batch.clear();
        return;
    }
    const Target& t = current();
    const GLBatchKey key = m_batch.key();
    if (!t.clips.empty()) {
        const ClipRect& c = t.clips.back();
        if (c.w <= 0 || c.h <= 0) {
            m_batch.clear(); // clipped away entirely
            return;
        }
    }
    // Makes the program current, which the glUniform calls below rely on. The projection is sent
    // after the program's own uniform values and so wins for u_MVPMatrix.
    const GLProgramStore::Linked* linked = m_programs.use(key.program);
    if (!linked) {
        m_batch.clear();
        return;
    }
    ensureBuffers();
    bindTarget(t);
    if (t.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        const ClipRect& c = t.clips.back();
        glEnable(GL_SCISSOR_TEST);
        // Clips are already in framebuffer pixels, counted from framebuffer row 0 as glScissor
        // expects.
        glScissor(c.x, c.y, c.w, c.h);
    }
    if (linked->mvp >= 0) {
        const std::array<float, 16> m = projection(t);
        glUniformMatrix4fv(linked->mvp, 1, GL_FALSE, m.data());
    }
    // An atlas page is a bare GL texture name, while a texture of its own goes through the store.
    // With neither, as for solid rectangles, no texture is bound.
    if (key.page) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, key.page);
        if (linked->sampler >= 0)
            glUniform1i(linked->sampler, 0);
    } else if (key.texture) {
        glActiveTexture(GL_TEXTURE0);
        m_textures.bind(key.texture);
        if (linked->sampler >= 0)
            glUniform1i(linked->sampler, 0);
    }
    if (key.blend == BlendFunc::opaque()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        if (t.texture && key.blend == BlendFunc::normal())
            // A render texture keeps a usable alpha where pictures overlap.
            glBlendFuncSeparate(key.blend.src, key.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(key.blend.src, key.blend.dst);
    }
    const std::vector<GLVertex>& v = m_batch.vertices();
    // Bound before the attribute pointers are set: with a buffer bound, their last argument is a
    // byte offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GLVertex)), v.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GLVertex));
    glEnableVertexAttribArray(GLProgram::kVertexAttribPosition);
    glVertexAttribPointer(GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GLVertex, x)));
    glEnableVertexAttribArray(GLProgram::kVertexAttribColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GLVertex, r)));
    // Enabled for untextured programs as well; they do not read it, and the vertices carry the
    // values anyway.
    glEnableVertexAttribArray(GLProgram::kVertexAttribTexCoord);
    glVertexAttribPointer(GLProgram::kVertexAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GLVertex, u)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    // Null is offset 0 in the index buffer, whose pattern repeats per quad, so a shorter batch
    // simply uses its beginning: 3 quads take 18 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_batch.quadCount() * 6), GL_UNSIGNED_SHORT, nullptr);
    m_stats.drawCalls++;
    m_stats.quads += static_cast<unsigned>(m_batch.quadCount());
    m_batch.clear();
}

// Drawing order is kept: a key that differs from the last one ends the run, even if an earlier
// batch had the same key.
void GLRenderer::queue(const GLBatchKey& key, const TexturedQuad& quad, const AffineTransform& transform) {
    if (!(m_batch.key() == key) || m_batch.full()) {
        // Flush before setKey, or the waiting quads would be drawn with the new key's texture and
        // program.
        flush();
        m_batch.setKey(key);
    }
    m_batch.add(quad, transform);
}

// Cuts the quad into the mesh's cells and moves their corners by the mesh's offsets. The quad is
// taken as upright, with its extent read from bl and tr.
void GLRenderer::queueGrid(const GLBatchKey& key, const TexturedQuad& quad, const GridMesh& mesh,
                           const AffineTransform& transform) {
    const float x0 = quad.bl.pos.x, x1 = quad.tr.pos.x, y0 = quad.bl.pos.y, y1 = quad.tr.pos.y;
    // A quad without width or height would divide by zero below, so it is drawn undistorted.
    if (x1 == x0 || y1 == y0) {
        queue(key, quad, transform);
        return;
    }
    // A grid point's place on the quad at rest, and where the mesh moved it.
    auto at = [&](int i, int j) {
        const Point o = mesh.original(i, j);
        // Grid points beyond the quad are pulled to its edge: on a quad from x 100 to 200, a point
        // at 150 gives 0.5 and one at 50 gives 0. Cells lying wholly outside therefore have no
        // area before the offsets are added.
        const float s = std::clamp((o.x - x0) / (x1 - x0), 0.0f, 1.0f);
        const float t = std::clamp((o.y - y0) / (y1 - y0), 0.0f, 1.0f);
        // Along the bottom and top edges first, then between them. As lerp keeps its first colour,
        // each point takes the colour of bl.
        QuadVertex v = lerp(lerp(quad.bl, quad.br, s), lerp(quad.tl, quad.tr, s), t);
        const Point d = mesh.offset(i, j);
        v.pos = Point(v.pos.x + d.x, v.pos.y + d.y);
        return v;
    };
    // Cells share corner points, so i + 1 and j + 1 run up to the column and row counts, one past
    // the last cell index.
    for (int j = 0; j < mesh.getRows(); ++j)
        for (int i = 0; i < mesh.getColumns(); ++i) {
            TexturedQuad cell;
            cell.bl = at(i, j);
            cell.br = at(i + 1, j);
            cell.tl = at(i, j + 1);
            cell.tr = at(i + 1, j + 1);
            queue(key, cell, transform);
        }
}

// Queues recoloured copies of the glyph quads, shadow first and then outline. The caller queues
// the real glyphs afterwards, so these lie behind them. A node that is not a Label gets none.
void GLRenderer::queueLabelEffects(const Node& node, const GLBatchKey& key, const QuadDraw& draw,
                                   const AffineTransform& transform) {
    const auto* label = dynamic_cast<const Label*>(&node);
    if (!label)
        return;
    auto copies = [&](float dx, float dy, const Color3B& rgb, float alpha) {
        for (size_t i = 0; i < draw.count; ++i) {
            TexturedQuad q = draw.quads[i];
            // The effect fades with the label: opacity 0.5 on corner alpha 200 gives 100. The
            // alpha of bl serves all four corners.
            const auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * q.bl.color.a));
            q.setColor(Color4B(rgb.r, rgb.g, rgb.b, a));
            for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
                v->pos = Point(v->pos.x + dx, v->pos.y + dy);
            queue(key, q, transform);
        }
    };
    if (label->isShadowEnabled())
        copies(label->getShadowOffset().width, label->getShadowOffset().height, Color3B::black(),
               label->getShadowOpacity());
    if (label->isStrokeEnabled() && label->getStrokeSize() > 0) {
        // The diagonal copies are moved by r * 0.7071 on each axis, which keeps them at distance r
        // like the straight ones: r = 2 gives about 1.414.
        const float r = label->getStrokeSize(), d = r * 0.7071f;
        const float offsets[8][2] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& o : offsets)
            copies(o[0], o[1], label->getStrokeColor(), 1);
    }
}

// Picks the texture or an atlas page, then queues label effects and the quads, cut up by a grid
// mesh if the node has one that is not empty. Draws nothing without quads, a texture or an open
// target.
void GLRenderer::drawQuads(const Node& node, const AffineTransform& nodeToWorld, const QuadDraw& draw) {
    if (draw.count == 0 || !draw.texture || m_targets.empty())
        return;
    ShaderCache* shaders = ShaderCache::getInstance();
    GLProgram* colour = shaders->programForKey(ShaderCache::kPositionTextureColor);
    GLBatchKey key;
    key.texture = draw.texture;
    key.program = draw.program ? draw.program : colour;
    key.blend = draw.blend;
    QuadDraw d = draw;

    // From an atlas page when the default programs draw it and no corner
    // reaches past its edges (wrapping there needs the texture of its own).
    const bool plain =
        key.program == colour || key.program == shaders->programForKey(ShaderCache::kPositionTextureA8Color);
    bool inside = plain;
    for (size_t i = 0; i < draw.count && inside; ++i)
        for (const QuadVertex* v :
             {&draw.quads[i].bl, &draw.quads[i].br, &draw.quads[i].tl, &draw.quads[i].tr})
            inside = inside && v->u >= 0 && v->u <= 1 && v->v >= 0 && v->v <= 1;
    if (inside) {
        if (const GLTextureAtlas::Place* found = m_atlas.placeOf(draw.texture)) {
            const GLTextureAtlas::Place place = *found;
            // The caller's quads are const, so they are remapped in a reused buffer. queue copies
            // the corners into the batch, so the next call may overwrite it.
            m_remapped.assign(draw.quads, draw.quads + draw.count);
            for (TexturedQuad& q : m_remapped)
                for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                    // With u0 = 0.25 and du = 0.125, u = 0.5 becomes 0.3125.
                    v->u = place.u0 + v->u * place.du;
                    v->v = place.v0 + v->v * place.dv;
                }
            d.quads = m_remapped.data();
            // Clearing the texture and keying by page lets quads from different textures on one
            // page share a batch. The colour program is used here even when the A8 one was asked
            // for.
            key.texture = nullptr;
            key.page = place.page;
            key.program = colour;
        }
    }

    if (d.kind == DrawKind::Label)
        queueLabelEffects(node, key, d, nodeToWorld);
    const GridMesh* mesh = GridMesh::find(&node);
    for (size_t i = 0; i < d.count; ++i) {
        if (mesh && !mesh->empty())
            queueGrid(key, d.quads[i], *mesh, nodeToWorld);
        else
            queue(key, d.quads[i], nodeToWorld);
    }
}

void GLRenderer::drawSolidRect(const Node&, const AffineTransform& nodeToWorld, const Rect& rect,
                               const Color4B& color, const BlendFunc& blend) {
    if (m_targets.empty())
        return;
    // Texture and page stay unset, so solid rectangles with the same blend function batch together
    // whatever nodes they come from.
    GLBatchKey key;
    key.program = ShaderCache::getInstance()->programForKey(ShaderCache::kPositionColor);
    key.blend = blend;
    TexturedQuad q;
    q.setRect(rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMaxY());
    q.setColor(color);
    queue(key, q, nodeToWorld);
}

// Pushes the clip in framebuffer pixels, already cut by the one outside it, so flush needs just
// the last entry. A scissor is upright, so a rotated rectangle is clipped to its bounding box.
void GLRenderer::beginClip(const Node&, const AffineTransform& nodeToWorld, const Rect& rect) {
    if (m_targets.empty())
        return;
    // Quads waiting now were queued under the outer clip.
    flush();
    Target& t = current();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (Point p : {Point(rect.getMinX(), rect.getMinY()), Point(rect.getMaxX(), rect.getMinY()),
                    Point(rect.getMinX(), rect.getMaxY()), Point(rect.getMaxX(), rect.getMaxY())}) {
        p = nodeToWorld.apply(p);
        const float px = p.x * t.sx + t.ox, py = p.y * t.sy + t.oy;
        // Minimum and maximum are taken after the transform, since rotation or a negative scale,
        // as in render textures, can swap the corners.
        x0 = first ? px : std::min(x0, px);
        x1 = first ? px : std::max(x1, px);
        y0 = first ? py : std::min(y0, py);
        y1 = first ? py : std::max(y1, py);
        first = false;
    }
    ClipRect c;
    c.x = static_cast<int>(std::lround(x0));
    c.y = static_cast<int>(std::lround(y0));
    // The edges are rounded and the size is their difference, so clips that touch share an edge:
    // 10.4 to 20.6 gives x = 10 and w = 21 - 10 = 11.
    c.w = static_cast<int>(std::lround(x1)) - c.x;
    c.h = static_cast<int>(std::lround(y1)) - c.y;
    if (!t.clips.empty()) {
        const ClipRect& o = t.clips.back();
        const int ix0 = std::max(c.x, o.x), iy0 = std::max(c.y, o.y);
        const int ix1 = std::min(c.x + c.w, o.x + o.w), iy1 = std::min(c.y + c.h, o.y + o.h);
        // An outer clip from 0 to 100 and an inner one from 80 to 150 leave x = 80, w = 20. Clips
        // that do not meet get size 0, and flush then drops what is drawn inside.
        c = ClipRect{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
    }
    t.clips.push_back(c);
}

void GLRenderer::endClip(const Node&) {
    if (m_targets.empty())
        return;
    // Draws the quads queued inside the clip before it is taken away.
    flush();
    if (!current().clips.empty())
        current().clips.pop_back();
}

// The pass becomes the top target and starts without clips, so those of the surrounding frame do
// not cut it. Without clear, drawing goes on top of what the framebuffer already holds.
void GLRenderer::beginRenderPass(Texture2D* target, bool clear, const Color4F& clearColor) {
    flush();
    // Its pixels change from now on: it cannot live in an atlas page.
    if (target)
        m_atlas.exclude(target);
    Target t;
    t.texture = target;
    if (target) {
        GLFramebuffers::Pass pass = m_framebuffers.pass(target, m_textures);
        t.fbo = pass.fbo;
        t.valid = pass.fbo != 0;
        t.width = target->getPixelsWide();
        t.height = target->getPixelsHigh();
        // Rows are stored top-down: the picture's top is framebuffer row 0.
        t.sy = -1;
        // For a height of 256, y = 0 maps to framebuffer edge 256, the picture's bottom, and y =
        // 256 to edge 0, its top.
        t.oy = static_cast<float>(t.height);
    } else {
        // A null or refused target is still pushed, so that the matching endRenderPass finds it;
        // its quads are dropped.
        t.valid = false;
    }
    m_targets.push_back(t);
    m_stats.passes++;
    if (t.valid && clear) {
        bindTarget(t);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GLRenderer::endRenderPass(Texture2D* target) {
    flush();
    // A pass that does not match the top target leaves the stack as it is.
    if (m_targets.empty() || m_targets.back().texture != target) {
        log("GLRenderer: a render pass ended that was not the one drawing");
        return;
    }
    // Copied, because pop_back destroys the entry. The outer target, with its clips, is in force
    // again from the next flush.
    Target t = m_targets.back();
    m_targets.pop_back();
    if (!t.valid || !target)
        return;
    // A pass that neither cleared nor drew anything may not have been bound yet, and glReadPixels
    // reads the bound framebuffer.
    bindTarget(t);
    m_readback.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, m_readback.data());
    // Hands the result to the texture's own pixels. No rows are flipped, as row 0 of this
    // framebuffer is already the picture's top.
    target->updateFromRGBA(m_readback.data());
    // Other formats were drawn into a separate RGBA picture, so their own GL texture still has to
    // be brought up to date.
    if (target->getPixelFormat() != PixelFormat::RGBA8888)
        m_textures.refresh(target);
}

// Returns the last finished frame as an opaque, top-down image; false until a valid frame has
// ended, and again after the context was recreated.
bool GLRenderer::readFrame(Image& out) {
    if (!m_drewFrame)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameFbo);
    // Binding directly bypasses bindTarget, so its record is updated by hand.
    m_boundFbo = m_frameFbo;
    const int w = m_frameWidth, h = m_frameHeight;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(h - 1 - y) * row], row,
                    &topDown[static_cast<size_t>(y) * row]);
    // Blending leaves the frame's alpha as it falls; a screen is opaque.
    for (size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    return out.initWithRGBA(topDown.data(), w, h);
}

// On failure error says why: set here when there is no frame, otherwise left to the encoder.
bool GLRenderer::writeScreenshot(const std::string& path, std::string& error) {
    Image frame;
    if (!readFrame(frame)) {
        error = "no frame drawn yet";
        return false;
    }
    return PngEncoder::writeFile(path, frame.getData(), frame.getWidth(), frame.getHeight(), error);
}

} // namespace gx
