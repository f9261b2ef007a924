/*
 * Swaps, fits and blinks the tutorial's sprites, doing nothing for a null node.
 */
#include "tutorial/TutoPictures.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

namespace TutoPictures {

bool SetPicture(gx::Sprite* sprite, const std::string& file) {
    if (!sprite)
        return false;
    // An empty name skips the cache and ends in the same log line as a failed load.
    gx::Texture2D* texture = file.empty() ? nullptr : gx::TextureCache::getInstance()->addImage(file);
    if (!texture) {
        gx::log("Tutorial: picture %s missing", file.c_str());
        return false;
    }
    sprite->setTexture(texture);
    const gx::Size size = texture->getContentSize();
    sprite->setTextureRect(gx::Rect(0, 0, size.width, size.height));
    return true;
}

// The axes scale separately, so proportions may change: a 200x50 picture fitted to 100x100 gets
// scales 0.5 and 2.
void FitTo(gx::Sprite* sprite, const gx::Size& size) {
    if (!sprite)
        return;
    const gx::Size own = sprite->getContentSize();
    // Avoids dividing by zero for a sprite without a picture.
    if (own.width <= 0 || own.height <= 0)
        return;
    sprite->setScaleX(size.width / own.width);
    sprite->setScaleY(size.height / own.height);
}

void Blink(gx::Node* marker) {
    if (!marker)
        return;
    // Without this, repeated calls would stack several blinks on one marker.
    marker->stopAllActions();
    if (!marker->isVisible())
        return;
    marker->runAction(gx::RepeatForever::create(gx::Sequence::create(
        {gx::FadeIn::create(0.5f), gx::DelayTime::create(0.8f), gx::FadeOut::create(0.5f)})));
}

} // namespace TutoPictures
