#pragma once
// A sprite drawn in greyscale: each texel's luminance (0.299, 0.587, 0.114)
// with its own alpha, on the engine's grey program, which the sprite takes
// whenever its texture is set. The vertex colour is not applied, so tint and
// opacity leave the output unchanged. Main thread only.

#include "gx/scene/Sprite.h"

#include <string>

class ZRGraySprite : public gx::Sprite {
public:
    // Autoreleased; null when the picture cannot be loaded.
    static ZRGraySprite* create(const std::string& image);

    bool initWithTexture(gx::Texture2D* texture, const gx::Rect& rect, bool rotated) override;

protected:
    ZRGraySprite() = default;
};
