/*
 * Builds the shared head of the list screens and keeps no state. Title and Bar hang small nodes on
 * the caller's frame, fill them and hand back the one part the caller may need. Target and handler
 * go straight to the button, so the screen itself answers the press.
 */
#include "arena/PvPBarFrame.h"

#include "ZRUTIL.h"
#include "arena/BattlePointBar.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"

#include "gx/input/Touch.h"
#include "gx/ui/ControlButton.h"

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string PvP(const char* name) {
    return ZRUTIL::GetResDir(0, std::string("p_battle/pvp_ui/") + name);
}

} // namespace

gx::ControlButton* PvPBarFrame::Title(gx::Node* frame, const char* titleImage, int headerText,
                                      gx::Ref* target, gx::ControlFn back) {
    gx::Node* title = Defaults::MakeNodeFrame(frame, gx::Point(0, 309));
    Defaults::MakeSprite(title, Common("bar 006").c_str(), gx::Point(0, 0));
    Defaults::MakeSprite(title, ZRUTIL::GetResDir(12, titleImage).c_str(), gx::Point(0, 3));
    Defaults::MakeSprite(title, Common("button 003").c_str(), gx::Point(-260, 3));
    // The button lies over a plate drawn at the same point; if it cannot be made, the rest of the
    // title still stands and null is returned.
    gx::ControlButton* button =
        ControlUtil::CreateButton(ZRUTIL::GetResDir(12, "button 004_1").c_str(), gx::Point(-260, 3),
                                  gx::Size(111, 74), target, back, 1);
    if (button)
        title->addChild(button);

    gx::Node* header = Defaults::MakeNodeFrame(frame, gx::Point(0, 250));
    Defaults::MakeSprite(header, Common("bar 002").c_str(), gx::Point(0, 0));
    Defaults::MakeLabelTTF(header, headerText, {.font = EFONT_ROLE_BOX, .effect = EFONT_EFF_SHADOW},
                           gx::Point(0, 0));
    return button;
}

BattlePointBar* PvPBarFrame::Bar(gx::Node* frame, float y, bool refill, gx::Ref* target,
                                 gx::ControlFn openBP) {
    gx::Node* node = Defaults::MakeNodeFrame(frame, gx::Point(0, y));
    // The two plates overlap by 6 points: this one runs from -27 to 273 under the texts, the next
    // from -273 to -21 under the point slots.
    Defaults::MakeScale9Sprite(node, gx::Rect(), gx::Rect(3, 5, 12, 32), PvP("box_026.png").c_str(),
                               gx::Size(300, 65), gx::Point(123, 0), 0);
    Defaults::MakeScale9Sprite(node, gx::Rect(), gx::Rect(18, 17, 11, 25), PvP("box_025.png").c_str(),
                               gx::Size(252, 65), gx::Point(-147, 0), 0);
    BattlePointBar* bar =
        BattlePointBar::create(refill ? BattlePointBar::kListLayout : BattlePointBar::kListLayoutNoRefill);
    if (!bar)
        return nullptr;
    node->addChild(bar, 1);
    // Without a refill the bar has no button, so there is nothing to bind.
    if (gx::ControlButton* button = bar->GetRefillButton())
        button->addHandler(target, openBP, gx::ControlEvent::TouchDown);
    return bar;
}

bool PvPBarFrame::ClaimsTouch(const gx::Node* screen, const gx::Node* frame, gx::Touch* touch) {
    constexpr float kTouchTop = 350;
    // Measured in the frame's own space, so the limit moves with the frame: y 350 is claimed, 351
    // is not.
    return screen && frame && touch && screen->isVisible() &&
           frame->convertToNodeSpace(touch->getLocation()).y <= kTouchTop;
}
