/*
 * Builds autoreleased frames that hold one reference on their texture from creation to
 * destruction. The shorter factories end in the longest one, so the retain that the destructor
 * balances is taken in a single place.
 */
#include "gx/texture/SpriteFrame.h"

#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

namespace gx {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture)
        return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Describes an untrimmed picture: not rotated, no offset, and an original size equal to the
    // rectangle's.
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize) {
    if (!texture)
        return nullptr;
    auto* f = new SpriteFrame();
    texture->retain();
    f->m_texture = texture;
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    f->m_originalSize = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    GX_SAFE_RELEASE(m_texture);
}

// The original size is not compared, so frames that differ only in it count as the same. Null
// gives false.
bool SpriteFrame::sameAs(const SpriteFrame* other) const {
    return other && other->m_texture == m_texture && other->m_rect == m_rect &&
           other->m_rotated == m_rotated && other->m_offset == m_offset;
}

} // namespace gx
