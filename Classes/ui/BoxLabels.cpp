/*
 * Sets the text, visibility, place, picture and size of nodes that may be missing: a null node
 * makes the call do nothing, so callers need not test their parts first.
 */
#include "ui/BoxLabels.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace ZRUI {

// A null text clears the label instead of reaching setString as a null pointer.
void SetLabel(gx::Label* label, const char* text) {
    if (label)
        label->setString(text ? text : "");
}

void SetLabel(gx::Label* label, const std::string& text) {
    if (label)
        label->setString(text);
}

void SetCaption(gx::ControlButton* button, const char* text) {
    if (button)
        button->setTitleForState(text ? text : "", gx::ControlState::Normal);
}

void Show(gx::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

void PlaceAt(gx::Node* node, const gx::Point& position) {
    if (node)
        node->setPosition(position);
}

void RebindDefault(gx::ControlButton* button, gx::Ref* box, gx::ControlFn close) {
    if (!button)
        return;
    button->removeHandlers(gx::ControlEvent::All);
    button->addHandler(box, close, gx::ControlEvent::TouchDown);
}

// The texture rectangle is reset to the whole new picture before the size is read, since the scale
// is worked out from it: 100 points stretched to 250 give 2.5. Each axis scales on its own, and a
// zero side is skipped to avoid the division.
void SetPicture(gx::Sprite* sprite, gx::Texture2D* texture, float width, float height) {
    if (!sprite || !texture)
        return;
    sprite->setTexture(texture);
    sprite->setTextureRect(gx::Rect(gx::Point(), texture->getContentSize()));
    const gx::Size& own = sprite->getContentSize();
    if (own.width > 0)
        sprite->setScaleX(width / own.width);
    if (own.height > 0)
        sprite->setScaleY(height / own.height);
}

void FitWidth(gx::Label* label, float width) {
    if (!label || width <= 0)
        return;
    // Back to full scale first, so a shorter text regains its size. For a width of 200, a text of
    // 250 gets 0.8; one of 500 stops at 0.5 and still measures 250.
    label->setScale(1);
    const float wide = label->getContentSize().width;
    if (wide > width)
        label->setScale(std::max(0.5f, width / wide));
}

void FitBox(gx::Label* label, float size, float smallest) {
    if (!label)
        return;
    label->setFontSize(size);
    const float room = label->getDimensions().height;
    // Without a fixed height there is nothing to fit into, so the size just set stays.
    if (room <= 0)
        return;
    // Lowers the size a point at a time: from 28 with a smallest of 20 it tries 27, 26 and so on
    // down to 20, and stays there even if the text is still too high.
    for (float s = size - 1; s >= smallest && label->getLayout().height > room; s -= 1)
        label->setFontSize(s);
}

} // namespace ZRUI
