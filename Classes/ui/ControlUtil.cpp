#include "ui/ControlUtil.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Animation.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TableView.h"

gx::Sprite* ControlUtil::CreateSprite(const char* image, const gx::Point& position) {
    gx::Sprite* sprite = image ? gx::Sprite::create(image) : nullptr;
    if (!sprite) {
        gx::log("Error... CreateSprite: %s", image ? image : "(null)");
        return nullptr;
    }
    sprite->setPosition(position);
    return sprite;
}

gx::Scale9Sprite* ControlUtil::CreateScale9Sprite(const char* image, const gx::Point& position,
                                                  const gx::Size& size) {
    gx::Scale9Sprite* sprite = image ? gx::Scale9Sprite::create(image) : nullptr;
    if (!sprite) {
        gx::log("Error... CreateScale9Sprite: %s", image ? image : "(null)");
        return nullptr;
    }
    sprite->setPreferredSize(size);
    sprite->setPosition(position);
    return sprite;
}

namespace {

gx::Label* MakeLabel(const char* text, const std::string& font, float size, const gx::Point& position,
                     const gx::Color3B& colour) {
    gx::Label* label = gx::Label::create(text ? text : "", font, size);
    label->setColor(colour);
    label->setPosition(position);
    return label;
}

} // namespace

gx::Label* ControlUtil::CreateLabel(const char* text, float size, const gx::Point& position,
                                    const gx::Color3B& colour) {
    return MakeLabel(text, ZR_Default::s_FontName, size, position, colour);
}

gx::Label* ControlUtil::CreateNumLabel(const char* text, float size, const gx::Point& position,
                                       const gx::Color3B& colour) {
    return MakeLabel(text, ZR_Default::s_FontNameNumber, size, position, colour);
}

gx::Animate* ControlUtil::CreateAnimate(const char* pattern, int first, int last, float delay) {
    if (!pattern)
        return nullptr;
    gx::Animation* animation = gx::Animation::create();
    for (long long i = first; i <= last; ++i) {
        const std::string name = ZRUTIL::FillText(pattern, {i});
        if (!animation->addSpriteFrameWithFile(name))
            gx::log("Error... CreateAnimate: %s", name.c_str());
    }
    if (animation->getFrames().empty())
        return nullptr;
    animation->setDelayPerUnit(delay);
    return gx::Animate::create(animation);
}

namespace {

gx::ControlButton* PlainButton(const char* background, const gx::Point& position, const gx::Size& size) {
    // Without its picture the button still works: a screen must not lose its way out.
    gx::Scale9Sprite* sprite = background ? gx::Scale9Sprite::create(background) : nullptr;
    if (!sprite)
        gx::log("Error... CreateButton: %s", background ? background : "(null)");
    gx::ControlButton* button = gx::ControlButton::create(sprite);
    if (!button)
        return nullptr;
    button->setPreferredSize(size);
    button->setPosition(position);
    return button;
}

} // namespace

gx::ControlButton* ControlUtil::CreateButton(const char* background, const gx::Point& position,
                                             const gx::Size& size, gx::Ref* target, gx::ControlFn selector,
                                             int sound) {
    gx::ControlButton* button = PlainButton(background, position, size);
    if (!button)
        return nullptr;
    if (target && selector)
        button->addHandler(target, selector, gx::ControlEvent::TouchUpInside);
    if (sound == 0 || sound == 1)
        button->addHandler(&SoundEffect::Player(),
                           sound == 0 ? GX_CONTROL(SoundEffect::ButtonSound1)
                                      : GX_CONTROL(SoundEffect::ButtonSound2),
                           gx::ControlEvent::TouchDown);
    return button;
}

gx::ControlButton* ControlUtil::CreateButton(const char* background, const gx::Point& position,
                                             const gx::Size& size, gx::Ref* target,
                                             gx::ControlFn downSelector, gx::ControlFn upSelector) {
    gx::ControlButton* button = PlainButton(background, position, size);
    if (!button)
        return nullptr;
    if (target && downSelector)
        button->addHandler(target, downSelector, gx::ControlEvent::TouchDown);
    if (target && upSelector)
        button->addHandler(target, upSelector, gx::ControlEvent::TouchUpInside);
    return button;
}

gx::TableView* ControlUtil::CreateVerticalTableView(const gx::Size& size, const gx::Point& position,
                                                    gx::TableViewDataSource* dataSource,
                                                    gx::TableViewDelegate* delegate) {
    gx::TableView* table = gx::TableView::create(dataSource, size);
    if (!table)
        return nullptr;
    table->setDirection(gx::ScrollDirection::Vertical);
    table->setVerticalFillOrder(gx::VerticalFillOrder::TopDown);
    table->setDelegate(delegate);
    table->setPosition(position);
    table->setTouchPriority(1);
    table->setBounceable(true);
    return table;
}
