/*
 * Adds a popup's background from back to front: dimming sheet, outer panel, corner pieces, inner
 * panel. The panels and corners get no z-order of their own, so the order of these calls decides
 * what covers what.
 */
#include "story/StoryPopupPanel.h"

#include "ZRUTIL.h"
#include "battle/CutInUtil.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"

#include <utility>

void StoryPopupPanel::Build(gx::Node* popup, const gx::Size& outer, const gx::Size& inner, float innerY,
                            float cornerY) {
    if (!popup)
        return;
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    CutInUtil::Stretched(popup, 11, "32x32_b", win.width, win.height, gx::Point());
    // The rectangle marks the 10 x 10 middle that stretches, so the border keeps its size. A panel
    // that cannot be made is skipped and the rest is still built.
    if (gx::Scale9Sprite* panel =
            gx::Scale9Sprite::create(gx::Rect(27, 25, 10, 10), ZRUTIL::GetResDir(11, "popup_002"))) {
        panel->setPreferredSize(outer);
        popup->addChild(panel);
    }
    for (const auto& [name, x] : {std::pair{"popup_005", -100.0f}, std::pair{"popup_006", 100.0f}}) {
        if (gx::Sprite* corner = CutInUtil::Picture(ZRUTIL::GetResDir(11, name))) {
            corner->setPosition(x, cornerY);
            popup->addChild(corner);
        }
    }
    if (gx::Scale9Sprite* panel = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "popup_001"))) {
        panel->setPreferredSize(inner);
        panel->setPosition(0, innerY);
        popup->addChild(panel);
    }
}
