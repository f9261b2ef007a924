/*
 * Loads a sprite from an image file and draws it with the shader cache's grey program.
 */
#include "ui/ZRGraySprite.h"

#include "gx/core/Create.h"
#include "gx/render/ShaderCache.h"

ZRGraySprite* ZRGraySprite::create(const std::string& image) {
    // The one-file form of the overloaded initWithFile.
    constexpr bool (gx::Sprite::*fromFile)(const std::string&) = &gx::Sprite::initWithFile;
    return gx::initialised(new ZRGraySprite(), fromFile, image);
}

bool ZRGraySprite::initWithTexture(gx::Texture2D* texture, const gx::Rect& rect, bool rotated) {
    if (!gx::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    // Set only after the base class has taken the texture; a failed base call returns before this
    // line.
    setShaderProgram(gx::ShaderCache::getInstance()->programForKey(gx::ShaderCache::kPositionTextureGrey));
    return true;
}
