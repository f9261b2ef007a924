#include "ui/ZRGraySprite.h"

#include "gx/render/ShaderCache.h"

ZRGraySprite* ZRGraySprite::create(const std::string& image) {
    auto* sprite = new ZRGraySprite();
    if (!sprite->initWithFile(image)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool ZRGraySprite::initWithTexture(gx::Texture2D* texture, const gx::Rect& rect, bool rotated) {
    if (!gx::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    setShaderProgram(gx::ShaderCache::getInstance()->programForKey(gx::ShaderCache::kPositionTextureGrey));
    return true;
}
