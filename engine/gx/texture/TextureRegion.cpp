/*
 * Turns points of a frame into texture coordinates: offset by the stored rectangle's origin, then
 * divided by the texture size.
 */
#include "gx/texture/TextureRegion.h"

#include "gx/texture/Texture2D.h"

namespace gx {

TextureRegion::TextureRegion(const Texture2D* texture, const Rect& r, bool rot) : rect(r), rotated(rot) {
    // Without a texture the size stays 1 x 1, so uvAt does not divide by zero.
    if (texture) {
        textureWidth = static_cast<float>(texture->getPixelsWide());
        textureHeight = static_cast<float>(texture->getPixelsHigh());
    }
}

void TextureRegion::uvAt(float sx, float sy, float& u, float& v) const {
    float tx, ty;
    // With origin (10, 20) and shown size 30 x 40, a rotated frame's top-left maps to (50, 20) and
    // its top-right to (50, 50).
    if (rotated) {
        // The frame's top edge runs down the right side of the stored block.
        tx = rect.origin.x + (rect.size.height - sy);
        ty = rect.origin.y + sx;
    } else {
        tx = rect.origin.x + sx;
        ty = rect.origin.y + sy;
    }
    u = tx / textureWidth;
    v = ty / textureHeight;
}

void TextureRegion::mapQuad(TexturedQuad& quad, const Rect& part) const {
    const float x0 = part.getMinX(), x1 = part.getMaxX();
    const float y0 = part.getMinY(), y1 = part.getMaxY();
    uvAt(x0, y0, quad.tl.u, quad.tl.v);
    uvAt(x1, y0, quad.tr.u, quad.tr.v);
    uvAt(x0, y1, quad.bl.u, quad.bl.v);
    uvAt(x1, y1, quad.br.u, quad.br.v);
}

} // namespace gx
