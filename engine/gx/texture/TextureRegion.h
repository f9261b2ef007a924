#pragma once
// Where a frame lies in its texture, and the texture coordinates of points
// of the frame. Frame points are in the frame's own pixels, x from its left,
// y down from its top, as the frame is shown. A rotated frame is stored
// turned a quarter clockwise: its w x h pixels take h x w in the texture,
// from the rectangle's origin. A plain value.

#include "gx/core/Rect.h"
#include "gx/render/TexturedQuad.h"

namespace gx {

class Texture2D;

struct TextureRegion {
    Rect rect; // origin in texture pixels, size as shown (unrotated)
    bool rotated = false;
    float textureWidth = 1;
    float textureHeight = 1;

    TextureRegion() = default;
    TextureRegion(const Texture2D* texture, const Rect& r, bool rot);

    void uvAt(float sx, float sy, float& u, float& v) const;
    // Texture coordinates of the corners of `part` (frame pixels, y down),
    // mapped onto the quad's corners as shown (tl is the part's top-left).
    void mapQuad(TexturedQuad& quad, const Rect& part) const;
};

} // namespace gx
