/*
 * Builds the reward popup in two steps: CreateFrame makes the background node, then
 * AddFirstClearReward fills it with texts, picture and button. The picture and caption come from
 * RewardOf, which turns a reward type and value into a file name and a text. No state is kept
 * between the calls, so the caller carries the frame from one to the other and binds the button it
 * gets back.
 */
#include "story/StoryRewardPopup.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/CutInUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Director.h"
#include "gx/scene/Node.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Side of the square that the reward picture is scaled to.
constexpr float kPictureSize = 138;

void Panel(gx::Node* frame, const char* name, const gx::Size& size, float y) {
    if (gx::Scale9Sprite* panel = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, name))) {
        panel->setPreferredSize(size);
        panel->setPosition(0, y);
        frame->addChild(panel);
    }
}

void Corner(gx::Node* frame, const char* name, const gx::Point& at) {
    if (gx::Sprite* corner = CutInUtil::Picture(ZRUTIL::GetResDir(11, name))) {
        corner->setPosition(at);
        frame->addChild(corner);
    }
}

} // namespace

// With centred panels the outer one spans y -323 to 280 and the inner one -230 to 213. That leaves
// a strip above for the title at 248.5 and one below for the button at -266.5, so a change of a
// panel's size or y has to keep both strips.
gx::Node* StoryRewardPopup::CreateFrame() {
    gx::Node* frame = gx::Node::create();
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    CutInUtil::Stretched(frame, 11, "32x32_b", win.width, win.height, gx::Point());
    Panel(frame, "popup_002", gx::Size(618, 603), -21.5f);
    Panel(frame, "popup_001", gx::Size(484, 443), -8.5f);
    Corner(frame, "popup_005", gx::Point(-141.5f, 245));
    Corner(frame, "popup_006", gx::Point(137.5f, 245));
    return frame;
}

void StoryRewardPopup::RewardOf(int type, int value, std::string& picture, std::string& caption) {
    // Cleared first, so that an unknown type leaves both strings empty instead of holding the
    // caller's old text.
    picture.clear();
    caption.clear();
    static const char* const kGifts[5] = {"icon_gift_03", "icon_gift_02", "icon_gift_01", "icon_gift_04",
                                          "icon_gift_05"};
    char name[32];
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        // The table is indexed by type - 1 and is not in numeric order: type 1 takes icon_gift_03
        // and text 4501, type 3 takes icon_gift_01 and text 4503. The value is filled into the
        // caption.
        picture = ZRUTIL::GetResDir(4, kGifts[type - 1]);
        caption = ZRUTIL::FillText(ZRUI::DisplayText(4500 + type), {value});
        break;
    case 6:
        // A general: its thumbnail and its name, both named by the value.
        std::snprintf(name, sizeof name, "card10%03d", value);
        picture = ZRUTIL::GetResDir(2, name);
        // The value is padded to three digits, so 7 gives the picture card10007 and the text
        // number 10007. The buffer is used again here, after the picture's path has been made from
        // it.
        std::snprintf(name, sizeof name, "10%03d", value);
        caption = ZRUI::DisplayText(std::atoi(name));
        break;
    case 7:
        // The value picks both parts: 3 gives nicon_021 with text 4513, 4 gives nicon_024 with
        // text 4514.
        picture = ZRUTIL::GetResDir(11, value <= 3 ? "nicon_021" : "nicon_024");
        caption = ZRUI::DisplayText(4510 + value);
        break;
    case 8:
        // Here the picture changes after 6: value 6 gives icon_gift_000 with text 4526, value 7
        // gives icon_gift_00 with text 4527.
        picture = ZRUTIL::GetResDir(4, value <= 6 ? "icon_gift_000" : "icon_gift_00");
        caption = ZRUI::DisplayText(4520 + value);
        break;
    default:
        break;
    }
}

gx::ControlButton* StoryRewardPopup::AddFirstClearReward(gx::Node* frame, int chapterNo, int type,
                                                         int value) {
    if (!frame)
        return nullptr;
    Defaults::MakeLabelTTF(frame, 18, ZRTextStyle{.size = 36}, gx::Point(0, 248.5f), 1);
    Defaults::MakeLabelTTF(frame, ZRUTIL::FillText(ZRUI::DisplayText(3813), {chapterNo}).c_str(),
                           ZRTextStyle{}, gx::Point(0, 171), 1);
    std::string picture;
    std::string caption;
    RewardOf(type, value, picture, caption);
    // When no picture can be made, the popup still gets its caption and button.
    if (gx::Sprite* sprite = CutInUtil::Picture(picture)) {
        const gx::Size size = sprite->getContentSize();
        // The test avoids a division by zero. Each axis has its own scale, so a 276 x 92 picture
        // gets 0.5 and 1.5 and fills the square, losing its proportions.
        if (size.width > 0 && size.height > 0) {
            sprite->setScaleX(kPictureSize / size.width);
            sprite->setScaleY(kPictureSize / size.height);
        }
        sprite->setPosition(0, 29);
        // Z-order 1 keeps the picture above the panels, which were added at the default order.
        frame->addChild(sprite, 1);
    }
    Defaults::MakeLabelTTF(frame, caption.c_str(), ZRTextStyle{.colour = gx::Color3B(255, 255, 0)},
                           gx::Point(0, -80.5f), 1);
    Defaults::MakeLabelTTF(frame, 3820, ZRTextStyle{.size = 24, .colour = gx::Color3B(255, 204, 51)},
                           gx::Point(0, -194), 1);
    gx::ControlButton* ok =
        ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, "popup_004").c_str(), gx::Size(192, 53),
                                      205, gx::Point(0, -266.5f), ZRTextStyle{}, -1);
    if (ok)
        ok->setName("btn.reward.ok");
    return ok;
}
