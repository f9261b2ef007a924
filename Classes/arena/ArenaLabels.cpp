/*
 * Makes the arena's label styles in two steps: Outlined takes the label from Stroked and adds the
 * shadow.
 */
#include "arena/ArenaLabels.h"

#include "ui/Defaults.h"

#include "gx/text/Label.h"

namespace ArenaLabels {

gx::Label* Stroked(gx::Node* parent, const std::string& text, ZRTextStyle style, const gx::Point& position) {
    // The style is passed by value, so the caller's own copy keeps its effect.
    style.effect = EFONT_EFF_STROKE;
    return Defaults::MakeLabelTTF(parent, text.c_str(), style, position);
}

gx::Label* Outlined(gx::Node* parent, const std::string& text, ZRTextStyle style, const gx::Point& position) {
    gx::Label* label = Stroked(parent, text, style, position);
    if (label)
        label->enableShadow(gx::Size(2, -2), 1.0f, 0);
    return label;
}

} // namespace ArenaLabels
