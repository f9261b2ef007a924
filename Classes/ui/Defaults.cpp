#include "ui/Defaults.h"

#include "RVP.h"
#include "ui/DisplayText.h"

#include "gx/core/Log.h"
#include "gx/input/Touch.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int Defaults::iTouch = 0;
float Defaults::iTouchX = 0;
float Defaults::iTouchY = 0;
float Defaults::iRTouchX = 0;
float Defaults::iRTouchY = 0;

namespace {

void AddTo(gx::Node* parent, gx::Node* node, int z = 0) {
    if (parent && node)
        parent->addChild(node, z);
}

gx::Sprite* Placed(gx::Node* parent, gx::Sprite* sprite, const char* image, const gx::Point& position) {
    if (!sprite) {
        gx::log("Error... MakeSprite: %s", image ? image : "(null)");
        return nullptr;
    }
    sprite->setPosition(position);
    AddTo(parent, sprite);
    return sprite;
}

gx::Point AnchorOf(int alignment) {
    const int h = alignment & 0x0F;
    const int v = alignment & 0xF0;
    return gx::Point(h == 1 ? 0.5f : h == 2 ? 1.0f : 0.0f, v == 0x10 ? 0.5f : v == 0x20 ? 1.0f : 0.0f);
}

gx::TextHAlignment HAlignOf(int alignment) {
    const int h = alignment & 0x0F;
    return h == 1   ? gx::TextHAlignment::Center
           : h == 2 ? gx::TextHAlignment::Right
                    : gx::TextHAlignment::Left;
}

gx::TextVAlignment VAlignOf(int alignment) {
    const int v = alignment & 0xF0;
    return v == 0x10   ? gx::TextVAlignment::Center
           : v == 0x20 ? gx::TextVAlignment::Top
                       : gx::TextVAlignment::Bottom;
}

// The black copy behind a label, at +(2, -2), added to the parent first.
void AddShadow(gx::Node* parent, const std::string& text, const std::string& font, float size,
               const gx::Point& position, const gx::Point& anchor, int z) {
    if (!parent)
        return;
    gx::Label* shadow = gx::Label::create(text, font, size);
    shadow->setColor(gx::Color3B::black());
    shadow->setAnchorPoint(anchor);
    shadow->setPosition(position + gx::Point(2, -2));
    parent->addChild(shadow, z);
}

gx::Label* Plain(gx::Node* parent, const std::string& text, const std::string& font, float size,
                 const gx::Color3B& colour, const gx::Point& position, int alignment, int z, EFONT_EFF effect,
                 float stroke) {
    const gx::Point anchor = AnchorOf(alignment);
    if (effect == EFONT_EFF_SHADOW)
        AddShadow(parent, text, font, size, position, anchor, z);
    gx::Label* label = gx::Label::create(text, font, size);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    if (effect == EFONT_EFF_STROKE)
        label->enableStroke(gx::Color3B::black(), stroke);
    AddTo(parent, label, z);
    return label;
}

gx::Label* Boxed(gx::Node* parent, const std::string& text, const std::string& font, float size,
                 const gx::Color3B& colour, const gx::Point& position, const gx::Size& box, int alignment,
                 EFONT_EFF effect) {
    if (effect == EFONT_EFF_SHADOW)
        AddShadow(parent, text, font, size, position, gx::Point(0.5f, 0.5f), 0);
    gx::Label* label = gx::Label::create(text, font, size, box, HAlignOf(alignment), VAlignOf(alignment));
    label->setColor(colour);
    label->setPosition(position);
    if (effect == EFONT_EFF_STROKE)
        label->enableStroke(gx::Color3B::black(), 1.0f);
    AddTo(parent, label);
    return label;
}

} // namespace

gx::Node* Defaults::MakeNodeFrame(gx::Node* parent, const gx::Point& position) {
    return MakeNodeFrame(parent, position, 0);
}

gx::Node* Defaults::MakeNodeFrame(gx::Node* parent, const gx::Point& position, int z) {
    gx::Node* node = gx::Node::create();
    node->setPosition(position);
    AddTo(parent, node, z);
    return node;
}

gx::Sprite* Defaults::MakeSprite(gx::Node* parent, const char* image, const gx::Point& position) {
    gx::Sprite* sprite = image ? gx::Sprite::create(image) : gx::Sprite::create();
    return Placed(parent, sprite, image, position);
}

gx::Sprite* Defaults::MakeSpriteOrStandIn(gx::Node* parent, const char* image, const gx::Point& position,
                                          const gx::Size& standIn) {
    gx::Sprite* sprite = image ? gx::Sprite::create(image) : nullptr;
    // Plain, without the name: what the layout lays on it says what it is.
    if (sprite && sprite->getTexture() && sprite->getTexture()->isPlaceholder())
        sprite = gx::Sprite::createWithTexture(
            gx::TextureCache::getInstance()->placeholderFor(image, standIn, false));
    return Placed(parent, sprite, image, position);
}

gx::Sprite* Defaults::MakeSprite(gx::Node* parent, const char* image, const gx::Point& position,
                                 const gx::Size& size) {
    gx::Sprite* sprite = image ? gx::Sprite::create(image) : nullptr;
    if (sprite) {
        const gx::Size& own = sprite->getContentSize();
        if (own.width > 0)
            sprite->setScaleX(size.width / own.width);
        if (own.height > 0)
            sprite->setScaleY(size.height / own.height);
    }
    return Placed(parent, sprite, image, position);
}

gx::Sprite* Defaults::MakeSprite(gx::Node* parent, const gx::Point& position, gx::Texture2D* texture) {
    return Placed(parent, texture ? gx::Sprite::createWithTexture(texture) : nullptr, "(texture)", position);
}

gx::Sprite* Defaults::MakeSprite(gx::Node* parent, const char* image, const gx::Point& position,
                                 const gx::Point& anchor) {
    gx::Sprite* sprite = image ? gx::Sprite::create(image) : gx::Sprite::create();
    if (sprite)
        sprite->setAnchorPoint(anchor);
    return Placed(parent, sprite, image, position);
}

gx::Sprite* Defaults::MakeSprite(gx::Node* parent, const char* image, const gx::Rect& rect,
                                 const gx::Point& position) {
    return Placed(parent, image ? gx::Sprite::create(image, rect) : nullptr, image, position);
}

gx::Scale9Sprite* Defaults::MakeScale9Sprite(gx::Node* parent, const char* image, const gx::Size& size,
                                             const gx::Point& position, int z) {
    return MakeScale9Sprite(parent, gx::Rect(), gx::Rect(), image, size, position, z);
}

gx::Scale9Sprite* Defaults::MakeScale9Sprite(gx::Node* parent, const gx::Rect& rect,
                                             const gx::Rect& capInsets, const char* image,
                                             const gx::Size& size, const gx::Point& position, int z) {
    gx::Scale9Sprite* sprite = image ? gx::Scale9Sprite::create(image, rect, capInsets) : nullptr;
    if (!sprite) {
        gx::log("Error... MakeScale9Sprite: %s", image ? image : "(null)");
        return nullptr;
    }
    sprite->setPreferredSize(size);
    sprite->setPosition(position);
    AddTo(parent, sprite, z);
    return sprite;
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, const char* text, const std::string& font, float size,
                                  const gx::Color3B& colour, const gx::Point& position, int alignment,
                                  EFONT_EFF effect) {
    return Plain(parent, text ? text : "", font, size, colour, position, alignment, 0, effect, 2.0f);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, const char* text, const std::string& font, float size,
                                  const gx::Color3B& colour, const gx::Point& position, const gx::Size& box,
                                  int alignment, EFONT_EFF effect) {
    return Boxed(parent, text ? text : "", font, size, colour, position, box, alignment, effect);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, int textId, const std::string& font, float size,
                                  const gx::Color3B& colour, const gx::Point& position, int alignment,
                                  EFONT_EFF effect) {
    return Plain(parent, ZRUI::DisplayText(textId), font, size, colour, position, alignment, 0, effect, 1.0f);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, int textId, const std::string& font, float size,
                                  const gx::Color3B& colour, const gx::Point& position, int alignment, int z,
                                  EFONT_EFF effect) {
    return Plain(parent, ZRUI::DisplayText(textId), font, size, colour, position, alignment, z, effect, 1.0f);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, int textId, const std::string& font, float size,
                                  const gx::Color3B& colour, const gx::Point& position, const gx::Size& box,
                                  int alignment, EFONT_EFF effect) {
    return Boxed(parent, ZRUI::DisplayText(textId), font, size, colour, position, box, alignment, effect);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, const char* text, const ZRTextStyle& style,
                                  const gx::Point& position, int z) {
    return Plain(parent, text ? text : "", style.FontName(), style.FontSize(), style.colour, position,
                 style.alignment, z, style.effect, 2.0f);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, int textId, const ZRTextStyle& style,
                                  const gx::Point& position, int z) {
    return Plain(parent, ZRUI::DisplayText(textId), style.FontName(), style.FontSize(), style.colour,
                 position, style.alignment, z, style.effect, 1.0f);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, const char* text, const ZRTextStyle& style,
                                  const gx::Point& position, const gx::Size& box) {
    return Boxed(parent, text ? text : "", style.FontName(), style.FontSize(), style.colour, position, box,
                 style.alignment, style.effect);
}

gx::Label* Defaults::MakeLabelTTF(gx::Node* parent, int textId, const ZRTextStyle& style,
                                  const gx::Point& position, const gx::Size& box) {
    return Boxed(parent, ZRUI::DisplayText(textId), style.FontName(), style.FontSize(), style.colour,
                 position, box, style.alignment, style.effect);
}

gx::Label* Defaults::MakeMultilineLabelTTF(gx::Node* parent, const gx::Point& position, const char* text,
                                           const std::string& font, float size, const gx::Color3B& colour,
                                           const gx::Size& box, gx::TextHAlignment alignment) {
    gx::Label* label = gx::Label::create(text ? text : "", font, size, box, alignment);
    label->setColor(colour);
    label->setPosition(position);
    AddTo(parent, label);
    return label;
}

std::string Defaults::GetMoneyNumString(long long value, int maxDigits) {
    maxDigits = std::max(maxDigits, 1);
    // The magnitude as unsigned, so the lowest value has one too.
    unsigned long long m =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string out; // built right to left
    int digits = 0;
    do {
        if (digits == 3 || digits == 6)
            out += ',';
        out += static_cast<char>('0' + m % 10);
        m /= 10;
        ++digits;
    } while (m > 0 && digits < maxDigits);
    if (value < 0)
        out += '-';
    std::reverse(out.begin(), out.end());
    return out;
}

std::string Defaults::GetTimeString2(long long seconds) {
    if (seconds < 0)
        seconds = 0;
    char text[64];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

void Defaults::SetTimeTTF2(gx::Label* label, const char* suffix, long long seconds) {
    if (!label)
        return;
    std::string text = GetTimeString2(seconds);
    if (suffix && *suffix)
        text += std::string("\n") + suffix;
    label->setString(text);
}

void Defaults::SetTouchPoint(const gx::TouchSet& touches, int n) {
    iTouch = n;
    if (touches.empty() || !touches.front())
        return;
    const gx::Point view = touches.front()->getLocationInView();
    iTouchX = view.x;
    iTouchY = view.y;
    iRTouchX = RVP::GetUnscalePoint(view.x);
    iRTouchY = RVP::GetUnscalePoint(view.y);
}

void Defaults::CopyOut(char* buffer, size_t size, const std::string& text) {
    if (!buffer || size == 0)
        return;
    const size_t n = std::min(size - 1, text.size());
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}
