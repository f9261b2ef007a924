#pragma once
// A picture inside a texture: the rectangle it takes (size as shown, see
// TextureRegion for rotated frames), the offset of its centre from the centre
// of the untrimmed picture (points, y up), and the untrimmed size. Retains its
// texture. Main thread only.

#include "gx/core/Rect.h"
#include "gx/core/Ref.h"

#include <string>

namespace gx {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The rectangle of a picture file (loaded through the texture cache);
    // null when the picture cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Point& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

    // Same texture and placement.
    bool sameAs(const SpriteFrame* other) const;

private:
    SpriteFrame() = default;

    Texture2D* m_texture = nullptr; // retained
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

} // namespace gx
