#include "ui/ZR_Default.h"

#include "ZRUTIL.h"

#include "gx/scene/RenderTexture.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"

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

gx::Sprite* ZR_Default::MakeTitleName(gx::Node* parent, const char* titleImage) {
    const std::string bar = ZRUTIL::GetResDir(11, "bar 006");
    gx::Sprite* sprite = Defaults::MakeSprite(parent, bar.c_str(), gx::Point(0, 310));
    if (sprite && titleImage) {
        const gx::Size& size = sprite->getContentSize();
        Defaults::MakeSprite(sprite, titleImage, gx::Point(size.width / 2, size.height / 2 + 3));
    }
    return sprite;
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
