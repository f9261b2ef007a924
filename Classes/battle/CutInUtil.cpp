/*
 * Builds the frame animations and pictures a cut-in is put together from. Each name is turned into
 * a path by GetResDir first, and a picture that fails to load is logged instead of stopping the
 * caller. Callers must therefore expect null from the two sprite builders and from an animation
 * with no frames.
 */
#include "battle/CutInUtil.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"

#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"

gx::Animate* CutInUtil::Frames(int kind, const char* pattern, int first, int last, float delay) {
    if (!pattern)
        return nullptr;
    gx::Animation* animation = gx::Animation::create();
    // The counter is wider than int, so a last of INT_MAX still ends the loop instead of
    // overflowing.
    for (long long i = first; i <= last; ++i) {
        const std::string file = ZRUTIL::GetResDir(kind, ZRUTIL::FillText(pattern, {i}));
        if (file.empty() || !animation->addSpriteFrameWithFile(file))
            gx::log("CutIn: no frame %s", file.c_str());
    }
    if (animation->getFrames().empty())
        return nullptr;
    animation->setDelayPerUnit(delay);
    return gx::Animate::create(animation);
}

gx::Sprite* CutInUtil::Picture(const std::string& file) {
    gx::Sprite* sprite = file.empty() ? nullptr : gx::Sprite::create(file);
    if (!sprite)
        gx::log("CutIn: no picture %s", file.c_str());
    return sprite;
}

gx::Sprite* CutInUtil::Stretched(gx::Node* parent, int kind, const char* name, float width, float height,
                                 const gx::Point& position) {
    gx::Sprite* sprite = Picture(ZRUTIL::GetResDir(kind, name));
    if (!sprite)
        return nullptr;
    const gx::Size size = sprite->getContentSize();
    // A side of zero would divide by zero, so such a picture keeps its own scale.
    if (size.width > 0 && size.height > 0) {
        sprite->setScaleX(width / size.width);
        sprite->setScaleY(height / size.height);
    }
    sprite->setPosition(position);
    if (parent)
        parent->addChild(sprite);
    return sprite;
}

// A null sprite or one of zero width gives 1, a neutral scale. The content size ignores the
// current scale, so repeated calls do not add up: 200 over a 50 wide picture is 4 each time.
float CutInUtil::ScaleForWidth(const gx::Sprite* sprite, float width) {
    const float w = sprite ? sprite->getContentSize().width : 0;
    return w > 0 ? width / w : 1;
}

void CutInUtil::ScaleToWidth(gx::Sprite* sprite, float width) {
    if (sprite)
        sprite->setScale(ScaleForWidth(sprite, width));
}
