#include "ui/ZR_Default.h"

#include "ZRUTIL.h"
#include "ui/DisplayText.h"
#include "ui/GdIMEEditBox.h"

#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/ui/ControlButton.h"

#include "gx/scene/RenderTexture.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/TextField.h"

#include <cmath>
#include <numbers>

std::string ZR_Default::s_FontName;
std::string ZR_Default::s_FontNameNumber;
std::string ZR_Default::s_FontNameBox;
std::string ZR_Default::s_FontNameTalk;
int ZR_Default::s_Font60 = 0;
int ZR_Default::s_Font48 = 0;
int ZR_Default::s_Font38 = 0;
int ZR_Default::s_Font36 = 0;
int ZR_Default::s_Font34 = 0;
int ZR_Default::s_Font32 = 0;
int ZR_Default::s_Font30 = 0;
int ZR_Default::s_Font28 = 0;
int ZR_Default::s_Font26 = 0;
int ZR_Default::s_Font24 = 0;
int ZR_Default::s_Font22 = 0;
int ZR_Default::s_Font20 = 0;
int ZR_Default::s_Font18 = 0;

namespace {

gx::ControlButton* CaptionButton(gx::Node* parent, const char* image, const gx::Size& size, int textId,
                                 const gx::Point& position, const gx::Color3B& colour,
                                 const std::string& font, float fontSize, EFONT_EFF effect) {
    // Without its picture the button still works: a screen must not lose its way out.
    gx::Scale9Sprite* background = image ? gx::Scale9Sprite::create(image) : nullptr;
    if (!background)
        gx::log("Error... MakeScale9CButton: %s", image ? image : "(null)");
    gx::Label* caption =
        gx::Label::create(textId ? ZRUI::DisplayText(textId) : std::string(), font, fontSize);
    caption->setColor(colour);
    if (effect == EFONT_EFF_STROKE)
        caption->enableStroke(gx::Color3B::black(), 1.0f);
    else if (effect == EFONT_EFF_SHADOW)
        caption->enableShadow(gx::Size(2, -2), 0.5f, 0.5f);
    gx::ControlButton* button = gx::ControlButton::create(caption, background);
    if (!button)
        return nullptr;
    button->setTitleColorForState(colour, gx::ControlState::Normal);
    button->setPreferredSize(size);
    button->setPosition(position);
    if (parent)
        parent->addChild(button, 0);
    return button;
}

} // namespace

gx::ControlButton* ZR_Default::MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                 int textId, const gx::Point& position,
                                                 const gx::Color3B& colour, const std::string& font,
                                                 float fontSize, EFONT_EFF effect) {
    return CaptionButton(parent, image, size, textId, position, colour, font, fontSize, effect);
}

gx::ControlButton* ZR_Default::MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                 int textId, const gx::Point& position,
                                                 const gx::Color3B& colour, int priority,
                                                 const std::string& font, float fontSize, EFONT_EFF effect) {
    gx::ControlButton* button =
        CaptionButton(parent, image, size, textId, position, colour, font, fontSize, effect);
    if (button)
        button->setTouchPriority(priority);
    return button;
}

gx::ControlButton* ZR_Default::MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                 int textId, const gx::Point& position,
                                                 const ZRTextStyle& caption) {
    return CaptionButton(parent, image, size, textId, position, caption.colour, caption.FontName(),
                         caption.FontSize(), caption.effect);
}

gx::ControlButton* ZR_Default::MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                 int textId, const gx::Point& position,
                                                 const ZRTextStyle& caption, int priority) {
    gx::ControlButton* button = MakeScale9CButton(parent, image, size, textId, position, caption);
    if (button)
        button->setTouchPriority(priority);
    return button;
}

gx::ControlButton* ZR_Default::MakeIconButton(gx::Node* parent, const gx::Rect& rect, const gx::Size& size,
                                              const gx::Point& position) {
    const std::string image = ZRUTIL::GetResDir(11, "nullframe");
    gx::Scale9Sprite* background = gx::Scale9Sprite::create(image, rect);
    if (background)
        background->setOpacity(0); // a tap area shows nothing, whatever the picture holds
    else
        gx::log("MakeIconButton: %s missing, the tap area has no picture", image.c_str());
    gx::ControlButton* button = gx::ControlButton::create(background);
    if (!button)
        return nullptr;
    button->setPreferredSize(size);
    button->setPosition(position);
    if (parent)
        parent->addChild(button, 0);
    return button;
}

gx::ControlButton* ZR_Default::MakeTitleAndBackButton(gx::Node* parent, const char* titleImage, bool wide) {
    const std::string barImage = ZRUTIL::GetResDir(11, wide ? "bar 006" : "bar 001");
    const gx::Point barAt = wide ? gx::Point(0, 310) : gx::Point(-68, 310);
    // A missing bar's stand-in takes the art's size, which places the title
    // and the mark on it as the art would.
    gx::Sprite* bar =
        Defaults::MakeSpriteOrStandIn(parent, barImage.c_str(), barAt, gx::Size(wide ? 634 : 580, 72));
    if (bar) {
        if (titleImage)
            Defaults::MakeSprite(bar, titleImage, wide ? gx::Point(317, 36) : gx::Point(290, 36));
        const std::string mark = ZRUTIL::GetResDir(11, "button 003");
        Defaults::MakeSprite(bar, mark.c_str(), gx::Point(56, 36));
    }
    const std::string back = ZRUTIL::GetResDir(12, "button 004");
    gx::Scale9Sprite* background = gx::Scale9Sprite::create(back);
    if (!background)
        gx::log("Error... MakeTitleAndBackButton: %s", back.c_str());
    gx::ControlButton* button = gx::ControlButton::create(background);
    if (!button)
        return nullptr;
    button->setPreferredSize(gx::Size(81, 44));
    // Screens name theirs "btn.<screen>.back".
    button->setName("btn.screen.back");
    button->setPosition(wide ? gx::Point(-260, 309) : gx::Point(-265, 312));
    if (parent)
        parent->addChild(button, 0);
    return button;
}

gx::Sprite* ZR_Default::MakeTitleName(gx::Node* parent, const char* titleImage) {
    const std::string bar = ZRUTIL::GetResDir(11, "bar 006");
    gx::Sprite* sprite = Defaults::MakeSprite(parent, bar.c_str(), gx::Point(0, 310));
    if (sprite && titleImage) {
        const gx::Size& size = sprite->getContentSize();
        Defaults::MakeSprite(sprite, titleImage, gx::Point(size.width / 2, size.height / 2 + 3));
    }
    return sprite;
}

GdIMEEditBox* ZR_Default::MakeBox9IMEEditor(gx::Node* parent, const char* image,
                                            const gx::Size& backgroundSize, const gx::Point& position,
                                            const gx::Point& textPosition, const char* placeholder,
                                            const gx::Size& fieldSize, gx::TextHAlignment alignment,
                                            const std::string& font, float fontSize, int maxCharacters) {
    gx::Node* background = Defaults::MakeScale9Sprite(nullptr, image, backgroundSize, gx::Point(0, 0), 0);
    if (!background) {
        // The nickname and code screens have no other way to take text.
        gx::log("MakeBox9IMEEditor: the box has no picture");
        background = gx::Node::create();
        if (background)
            background->setContentSize(backgroundSize);
    }
    GdIMEEditBox* box = GdIMEEditBox::create(background, placeholder, fieldSize, alignment, font, fontSize);
    if (!box)
        return nullptr;
    box->setPosition(position);
    gx::TextField* field = box->getTextFieldTTF();
    field->setPosition(textPosition);
    if (maxCharacters > 0)
        field->setCharacterLimit(static_cast<size_t>(maxCharacters));
    if (parent)
        parent->addChild(box);
    return box;
}

gx::RenderTexture* ZR_Default::createStroke(gx::Sprite* sprite, float width, const gx::Color3B& colour,
                                            uint8_t opacity) {
    if (!sprite)
        return nullptr;
    // A label draws its text texture only when asked for it.
    gx::Texture2D* texture = sprite->getTexture();
    if (auto* label = dynamic_cast<gx::Label*>(sprite))
        texture = label->getTextTexture();
    if (!texture)
        return nullptr;
    const gx::Size tex = texture->getContentSize();
    gx::RenderTexture* rt = gx::RenderTexture::create(static_cast<int>(std::lround(tex.width + 2 * width)),
                                                      static_cast<int>(std::lround(tex.height + 2 * width)));
    if (!rt)
        return nullptr;

    const gx::Point position = sprite->getPosition();
    const gx::Color3B oldColour = sprite->getColor();
    const uint8_t oldOpacity = sprite->getOpacity();
    const bool oldVisible = sprite->isVisible();
    const gx::BlendFunc oldBlend = sprite->getBlendFunc();

    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    sprite->setVisible(true);
    sprite->setBlendFunc(gx::BlendFunc::additive());
    const gx::Point anchor = sprite->getAnchorPoint();
    const gx::Point base(tex.width * anchor.x + width, tex.height * anchor.y + width);
    rt->begin();
    for (int a = 0; a < 360; a += 15) {
        const double r = a * std::numbers::pi / 180.0;
        sprite->setPosition(base + gx::Point(static_cast<float>(std::sin(r) * width),
                                             static_cast<float>(std::cos(r) * width)));
        rt->visitNode(sprite);
    }
    rt->end();

    sprite->setPosition(position);
    sprite->setColor(oldColour);
    sprite->setOpacity(oldOpacity);
    sprite->setVisible(oldVisible);
    sprite->setBlendFunc(oldBlend);
    // The render texture is centred; the sprite sits by its own anchor.
    rt->setPosition(position - gx::Point(tex.width * (anchor.x - 0.5f), tex.height * (anchor.y - 0.5f)));
    return rt;
}
