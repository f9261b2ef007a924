/*
 * Stretches a picture to the node's content size as a grid of up to nine quads: the corners keep
 * their size, the edges stretch along one axis and the middle along both. The create functions
 * lead to initWithTexture(), which stores the source and has updateQuads() cut the grid; changes
 * of size, insets or name display cut it again. draw() only recolours the stored quads and submits
 * them. A placeholder showing its name is drawn as one quad from a separate texture, m_written.
 */
#include "gx/scene/Scale9Sprite.h"

#include "gx/core/Log.h"
#include "gx/render/Renderer.h"
#include "gx/render/ShaderCache.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/SpriteFrameCache.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/texture/TextureRegion.h"

#include <algorithm>

namespace gx {

namespace {

// An all-zero rectangle stands for "not given": the whole texture as a source, thirds as insets.
bool isZero(const Rect& r) {
    return r.size.width == 0 && r.size.height == 0 && r.origin == Point();
}

// Widths of the three bands over `length`: fixed caps, stretched middle; caps
// shrink in proportion when they do not fit.
void bands(float capA, float capB, float length, float out[3]) {
    // Caps of 10 and 30 over 100 give 10, 60, 30; over 20 they are halved to 5, 0, 15.
    float caps = capA + capB;
    if (length >= caps) {
        out[0] = capA;
        out[1] = length - caps;
        out[2] = capB;
    } else {
        // The check avoids dividing by zero when a negative length meets empty caps.
        float k = caps > 0 ? length / caps : 0;
        out[0] = capA * k;
        out[1] = 0;
        out[2] = capB * k;
    }
}

} // namespace

Scale9Sprite::Scale9Sprite() {
    m_anchorPoint = Point(0.5f, 0.5f);
}

Scale9Sprite::~Scale9Sprite() {
    GX_SAFE_RELEASE(m_texture);
    GX_SAFE_RELEASE(m_written);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Scale9Sprite: cannot load %s", file.c_str());
        return nullptr;
    }
    if (texture->isPlaceholder()) {
        // The stand-in holds the insets: the rectangle asked for, or caps as
        // wide on the far side as on the near one around the centre.
        Size size = texture->getContentSize();
        if (!isZero(rect)) {
            size = rect.size;
        } else if (!isZero(capInsets)) {
            size.width = std::max(1.0f, 2 * capInsets.getMinX() + capInsets.size.width);
            size.height = std::max(1.0f, 2 * capInsets.getMinY() + capInsets.size.height);
        }
        texture = TextureCache::getInstance()->placeholderFor(file, size, false);
        Scale9Sprite* s = createWithTexture(texture, Rect(), capInsets);
        if (s) {
            // The name can only be set once the sprite exists, after its quads were first built
            // without it, so they are built again.
            s->m_placeholderName = file;
            s->updateQuads();
        }
        return s;
    }
    return createWithTexture(texture, rect, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return create(file, Rect(), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture)
        return nullptr;
    auto* s = new Scale9Sprite();
    Rect r = isZero(rect) ? Rect(Point(), texture->getContentSize()) : rect;
    s->initWithTexture(texture, r, false, capInsets);
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame)
        return nullptr;
    auto* s = new Scale9Sprite();
    s->initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name))
        return createWithSpriteFrame(frame, capInsets);
    if (PictureSettings::getInstance()->isPlaceholderMode())
        return create(name, Rect(), capInsets);
    log("Scale9Sprite: no sprite frame named %s", name.c_str());
    return nullptr;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                   const Rect& capInsets) {
    // Retaining before releasing keeps the texture alive when the same one is set again.
    if (texture)
        texture->retain();
    GX_SAFE_RELEASE(m_texture);
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_insets = capInsets;
    // The base version, because the override would rebuild the quads here and updateQuads() runs
    // next anyway.
    Node::setContentSize(rect.size);
    updateQuads();
    return texture != nullptr;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // initWithTexture() resets the size to the frame's own, so the current size is kept and put
    // back afterwards.
    Size preferred = m_contentSize;
    initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated(), m_insets);
    setPreferredSize(preferred);
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateQuads();
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    m_insets = insets;
    updateQuads();
}

void Scale9Sprite::setPlaceholderNameShown(bool shown) {
    if (m_nameShown == shown)
        return;
    m_nameShown = shown;
    updateQuads();
}

void Scale9Sprite::updateQuads() {
    m_quads.clear();
    GX_SAFE_RELEASE(m_written);
    if (!m_placeholderName.empty() && m_nameShown && m_contentSize.width >= 1 && m_contentSize.height >= 1) {
        // One quad of a placeholder of this size, its name written in it.
        m_written = TextureCache::getInstance()->placeholderFor(m_placeholderName, m_contentSize, true);
        if (m_written) {
            m_written->retain();
            TexturedQuad q;
            q.setRect(0, 0, m_contentSize.width, m_contentSize.height);
            TextureRegion(m_written, Rect(Point(), m_written->getContentSize()), false)
                .mapQuad(q, Rect(Point(), m_written->getContentSize()));
            m_quads.push_back(q);
            return;
        }
    }
    const float w = m_rect.size.width, h = m_rect.size.height;
    if (!m_texture || w <= 0 || h <= 0)
        return;
    // Without insets the picture is cut in thirds: 90 x 60 gets a 30 x 20 centre at (30, 20).
    Rect c = isZero(m_insets) ? Rect(w / 3, h / 3, w / 3, h / 3) : m_insets;
    // Keep the centre inside the source rectangle.
    float x0 = std::clamp(c.getMinX(), 0.0f, w), x1 = std::clamp(c.getMaxX(), x0, w);
    // The far edge is clamped from the near one up, so no band is negative. With a width of 30,
    // insets at 20 that are 20 wide end at 30 and leave no right cap.
    float y0 = std::clamp(c.getMinY(), 0.0f, h), y1 = std::clamp(c.getMaxY(), y0, h);
    m_centre = Rect(x0, y0, x1 - x0, y1 - y0);

    // Source bands: columns left to right, rows top to bottom (y down).
    const float srcX[4] = {0, x0, x1, w};
    const float srcY[4] = {0, y0, y1, h};
    float cols[3], rows[3];
    bands(x0, w - x1, m_contentSize.width, cols);
    // The source's top inset becomes the top cap on screen, although the two spaces count y in
    // opposite directions.
    bands(y0, h - y1, m_contentSize.height, rows); // rows[0] is the top cap
    const float dstX[4] = {0, cols[0], cols[0] + cols[1], cols[0] + cols[1] + cols[2]};
    // Node space has y up: the top source row lands at the top.
    const float H = rows[0] + rows[1] + rows[2];
    // Runs downwards from the full height: rows of 10, 30 and 10 give 50, 40, 10, 0.
    const float dstY[4] = {H, H - rows[0], H - rows[0] - rows[1], 0};

    TextureRegion region(m_texture, m_rect, m_rotated);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            float dw = dstX[col + 1] - dstX[col], dh = dstY[row] - dstY[row + 1];
            // Empty cells are left out: when the caps have to shrink on both axes, the middle
            // bands vanish and at most the four corners remain.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            TexturedQuad q;
            // dstY falls as the row grows, so row + 1 is the lower edge.
            q.setRect(dstX[col], dstY[row + 1], dstX[col + 1], dstY[row]);
            region.mapQuad(q, Rect(srcX[col], srcY[row], sw, sh));
            m_quads.push_back(q);
        }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_quads.empty())
        return;
    Color3B c = getDisplayedColor();
    Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    // Set at draw time, since the displayed colour and opacity can change without the quads being
    // rebuilt.
    for (TexturedQuad& q : m_quads)
        q.setColor(color);
    QuadDraw d;
    // Has to match the texture the quads were mapped to in updateQuads(), or their coordinates
    // would point into the wrong picture.
    d.texture = m_written ? m_written : m_texture;
    d.quads = m_quads.data();
    d.count = m_quads.size();
    d.blend = m_blend;
    d.program = ShaderCache::getInstance()->programForKey(ShaderCache::kPositionTextureColor);
    renderer.drawQuads(*this, nodeToWorld, d);
}

} // namespace gx
