/*
 * Shows one rectangle of a texture as a single quad. The create functions run an init form that
 * leads to initWithTexture, and the setters for rectangle, box, frame, flips and offsets change
 * fields and then have updateQuad rebuild the node-space corners and texture coordinates. Colour
 * is left to draw, which passes the stored quad to the renderer, or a replacement quad for a
 * placeholder whose name would be hard to read. A new texture or program is retained before the
 * old one is released, since both may be the same object.
 */
#include "gx/scene/Sprite.h"

#include "gx/core/Log.h"
#include "gx/render/GLProgram.h"
#include "gx/render/ShaderCache.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/SpriteFrameCache.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/texture/TextureRegion.h"

#include <cmath>
#include <utility>

namespace gx {

namespace {

// Runs init on a new sprite and hands it to the autorelease pool only on success; a failed one is
// deleted here, so callers get either an initialised sprite or null.
template <class Init> Sprite* make(Sprite* s, Init init) {
    if (init(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Rect wholeOf(const Texture2D* t) {
    return t ? Rect(Point(), t->getContentSize()) : Rect();
}

} // namespace

Sprite::Sprite() {
    m_anchorPoint = Point(0.5f, 0.5f);
}

Sprite::~Sprite() {
    GX_SAFE_RELEASE(m_texture);
    GX_SAFE_RELEASE(m_program);
}

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make(new Sprite(),
                [&](Sprite* s) { return s->initWithTexture(texture, wholeOf(texture), false); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (frame)
        return createWithSpriteFrame(frame);
    if (PictureSettings::getInstance()->isPlaceholderMode())
        return create(name);
    log("Sprite: no sprite frame named %s", name.c_str());
    return nullptr;
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot load %s", file.c_str());
        return false;
    }
    return initWithTexture(texture, wholeOf(texture), false);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot load %s", file.c_str());
        return false;
    }
    // An empty rectangle takes the ordinary path below. Otherwise the rectangle's origin is
    // dropped: (40, 10, 64, 32) asks for a 64 by 32 placeholder and shows it from (0, 0).
    if (texture->isPlaceholder() && rect.size.width > 0 && rect.size.height > 0) {
        // A whole box of the size asked for, rather than a piece of the standard one.
        texture = TextureCache::getInstance()->placeholderFor(file, rect.size);
        return initWithTexture(texture, Rect(Point(), rect.size), false);
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!m_program)
        setShaderProgram(ShaderCache::getInstance()->programForKey(ShaderCache::kPositionTextureColor));
    // Cleared before setTextureRect, whose quad rebuild reads the flips and the offset.
    m_flipX = m_flipY = false;
    m_unflippedOffset = Point();
    if (texture)
        texture->retain();
    GX_SAFE_RELEASE(m_texture);
    m_texture = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // initWithTexture has made the box the size of the rectangle, with no offset; this puts in the
    // frame's offset and untrimmed size.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture)
        return;
    // Worked out before the release, since it reads the old texture's size. A sprite showing all
    // of a 64 by 64 texture takes the size of a new 128 by 32 one, while one showing a 32 by 32
    // corner keeps that rectangle.
    bool showedWhole = !m_texture || (!m_rectRotated && m_rect == wholeOf(m_texture));
    if (texture)
        texture->retain();
    GX_SAFE_RELEASE(m_texture);
    m_texture = texture;
    if (showedWhole) {
        m_unflippedOffset = Point();
        setTextureRect(wholeOf(texture), false, wholeOf(texture).size);
    } else {
        updateQuad();
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateQuad();
}

// Resizing the box moves the picture and does not scale it: with no frame offset, a 40 by 20
// rectangle in a 100 by 60 box sits at (30, 20).
void Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // The frame is still read after the old texture is released, so it is held until the method
    // returns.
    RefGuard keep(frame);
    m_unflippedOffset = frame->getOffset();
    if (frame->getTexture() != m_texture) {
        Texture2D* texture = frame->getTexture();
        texture->retain();
        GX_SAFE_RELEASE(m_texture);
        m_texture = texture;
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// The current content size goes in as the untrimmed size, so a resized box shows in the frame;
// flips and the U and V offsets are not carried over.
SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffset, m_contentSize);
}

// The untrimmed size is not compared, so a frame still matches after setContentSize has changed
// the box.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated && frame->getOffset() == m_unflippedOffset;
}

void Sprite::setFlipX(bool flip) {
    if (m_flipX == flip)
        return;
    m_flipX = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    if (m_flipY == flip)
        return;
    m_flipY = flip;
    updateQuad();
}

void Sprite::shiftTextureU(float du) {
    m_uOffset += du;
    updateQuad();
}

void Sprite::shiftTextureV(float dv) {
    m_vOffset += dv;
    updateQuad();
}

void Sprite::setShaderProgram(GLProgram* program) {
    if (program)
        program->retain();
    GX_SAFE_RELEASE(m_program);
    m_program = program;
}

void Sprite::updateQuad() {
    const Size& shown = m_rect.size;
    Point offset = m_unflippedOffset;
    if (m_flipX)
        offset.x = -offset.x;
    if (m_flipY)
        offset.y = -offset.y;
    // Centres the rectangle, then adds the frame offset, mirrored with the flips. A 60 by 40
    // rectangle in a 100 by 80 box with offset (5, -10) starts at (25, 10), or at (15, 10) when
    // flipped in x.
    m_offsetPosition = Point((m_contentSize.width - shown.width) / 2 + offset.x,
                             (m_contentSize.height - shown.height) / 2 + offset.y);
    m_quad.setRect(m_offsetPosition.x, m_offsetPosition.y, m_offsetPosition.x + shown.width,
                   m_offsetPosition.y + shown.height);

    TextureRegion region(m_texture, m_rect, m_rectRotated);
    region.mapQuad(m_quad, Rect(Point(), shown));
    // Both coordinates are swapped because in a rotated rectangle it is v, not u, that changes
    // across the width.
    auto swapUV = [](QuadVertex& a, QuadVertex& b) {
        std::swap(a.u, b.u);
        std::swap(a.v, b.v);
    };
    if (m_flipX) {
        swapUV(m_quad.tl, m_quad.tr);
        swapUV(m_quad.bl, m_quad.br);
    }
    if (m_flipY) {
        swapUV(m_quad.tl, m_quad.bl);
        swapUV(m_quad.tr, m_quad.br);
    }
    // The offsets are running totals; mapQuad has just written fresh coordinates, so each total is
    // added once per corner.
    for (QuadVertex* v : {&m_quad.bl, &m_quad.br, &m_quad.tl, &m_quad.tr}) {
        v->u += m_uOffset;
        v->v += m_vOffset;
    }
}

namespace {

// A placeholder that the layout stretches, mirrors or turns over is drawn
// from one written at the size it shows, the right way round, so that its
// name reads as it would at its own size: the texture and the quad for it,
// or null when the placeholder shows as it is.
Texture2D* readablePlaceholder(Texture2D* texture, const TexturedQuad& quad, bool flipX, bool flipY,
                               const AffineTransform& toWorld, TexturedQuad& out) {
    if (!texture || !texture->isPlaceholder())
        return nullptr;
    const float w = std::fabs(quad.tr.pos.x - quad.bl.pos.x), h = std::fabs(quad.tr.pos.y - quad.bl.pos.y);
    // The lengths of the transformed axes give the scale whatever the rotation, so a turned but
    // unscaled placeholder does not count as stretched.
    const float sx = std::hypot(toWorld.a, toWorld.b), sy = std::hypot(toWorld.c, toWorld.d);
    const Size shown(std::round(w * sx), std::round(h * sy));
    // Scaled, not cut by a texture rectangle (a bar's shown part keeps its own pixels).
    const bool stretched = std::fabs(sx - 1) > 0.25f || std::fabs(sy - 1) > 0.25f;
    // A mirror makes one of these negative; a half turn makes both negative, so it counts as
    // reversed in x and in y.
    const bool reversedX = toWorld.a < 0, reversedY = toWorld.d < 0;
    if (!(stretched || flipX || flipY || reversedX || reversedY) || shown.width < 8 || shown.height < 8 ||
        shown.width > 2048 || shown.height > 2048)
        return nullptr;
    // In steps of 8 points: a picture an action scales makes few of them.
    const Size step(std::round(shown.width / 8) * 8, std::round(shown.height / 8) * 8);
    // A shown size of 203 by 77 asks for 200 by 80; the quad's own positions take up the
    // difference.
    Texture2D* written = TextureCache::getInstance()->placeholderFor(texture->getName(), step);
    if (!written)
        return nullptr;
    out = quad;
    TextureRegion(written, Rect(Point(), written->getContentSize()), false)
        .mapQuad(out, Rect(Point(), written->getContentSize()));
    // Undo what the world does to the picture's way round.
    if (reversedX) {
        // Only u is swapped, since the written placeholder is mapped unrotated and u runs along
        // the width.
        std::swap(out.bl.u, out.br.u);
        std::swap(out.tl.u, out.tr.u);
    }
    if (reversedY) {
        std::swap(out.bl.v, out.tl.v);
        std::swap(out.br.v, out.tr.v);
    }
    return written;
}

} // namespace

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture)
        return;
    Color3B c = getDisplayedColor();
    m_quad.setColor(Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
    QuadDraw d;
    d.kind = drawKind();
    d.texture = m_texture;
    d.quads = &m_quad;
    // This quad lives on the stack, so drawQuads must be done with d.quads when it returns.
    TexturedQuad readable;
    if (Texture2D* written =
            readablePlaceholder(m_texture, m_quad, m_flipX, m_flipY, nodeToWorld, readable)) {
        readable.setColor(m_quad.bl.color);
        d.texture = written;
        d.quads = &readable;
    }
    d.count = 1;
    d.blend = m_blend;
    d.program = m_program;
    renderer.drawQuads(*this, nodeToWorld, d);
}

} // namespace gx
