/*
 * Lays out a sheet for one treasure on a given layer: title and back button, a panel with name,
 * picture, grade and description, the owned count and an ok button. Everything hangs under one
 * frame node at the game centre, so positions are offsets from there. Build returns the frame and
 * the two buttons, and connects no action to the buttons itself.
 */
#include "shop/TreasureSheet.h"

#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/TintTo.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <string>

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

int TreasureSheet::GradeText(const TREASURE_DATA& row) {
    // The marker may stand anywhere in the kind string; it switches to a second run of grade
    // texts.
    const bool awakening = row.trea_kind.find("IAAK") != std::string::npos;
    // Grades count from 1, so grade 3 gives 190036, or 190043 for an awakening treasure.
    return (awakening ? 190041 : 190034) + row.trea_grade - 1;
}

TreasureSheet::Parts TreasureSheet::Build(gx::Node* layer, const TREASURE_DATA& row, int owned,
                                          float panelHeight, const char* name) {
    Parts parts;
    gx::Node* frame = Defaults::MakeNodeFrame(layer, RVP::GetGameCenter());
    parts.frame = frame;
    Defaults::MakeSprite(frame, Common("bg_001").c_str(), gx::Point());
    parts.back = ZR_Default::MakeTitleAndBackButton(frame, ZRUTIL::GetResDir(12, "nicon_016").c_str(), false);
    // The caller's name goes into the button names: "make" gives "btn.make.back" and
    // "btn.make.ok". Either button can be null in the returned parts, so the caller must check.
    if (parts.back)
        parts.back->setName(std::string("btn.") + name + ".back");
    // The panel's upper edge, from which the parts inside are measured; moving it moves them
    // together. The ok button has a fixed position and does not follow.
    const float top = 250;
    // The panel is placed by its centre, so half the height is taken off to keep the upper edge at
    // 250. A height of 400 puts the centre at 50 and the lower edge at -150.
    if (gx::Scale9Sprite* panel =
            Defaults::MakeScale9Sprite(frame, Common("box 002").c_str(), gx::Size(613, panelHeight),
                                       gx::Point(0, top - panelHeight / 2), 0))
        panel->setOpacity(127);
    Defaults::MakeSprite(frame, Common("bar 003").c_str(), gx::Point(0, top));
    Defaults::MakeScale9Sprite(frame, Common("box 003").c_str(), gx::Size(246, 34), gx::Point(0, top), 0);
    // Needed only as the output argument of the text lookup; the result is not used afterwards.
    bool found = false;
    Defaults::MakeLabelTTF(frame, ZRUI::DisplayTextIfAny(row.trea_nm_sq, found).c_str(), {.size = 24},
                           gx::Point(0, top));
    ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(5, row.trea_img), gx::Point(-190, top - 125),
                             gx::Size(200, 200));
    // The grade picks the icon by an offset of 13, so grade 3 uses "icon 016".
    ZRCellParts::MakePicture(frame, Common(ZRUTIL::FillText("icon %03d", {row.trea_grade + 13}).c_str()),
                             gx::Point(-260, top - 50), gx::Size());
    gx::Label* description =
        Defaults::MakeLabelTTF(frame, ZRUI::DisplayTextLF(row.trea_expl_sq).c_str(),
                               {.size = 22, .alignment = 0x20}, gx::Point(-60, top - 40), gx::Size(320, 0));
    // Half a second to red and half a second to white, repeated for as long as the label lives.
    if (description)
        description->runAction(gx::RepeatForever::create(gx::Sequence::create(
            {gx::TintTo::create(0.5f, 255, 0, 0), gx::TintTo::create(0.5f, 255, 255, 255)})));
    // Shares the description's x and its width of 320, so the two text blocks line up.
    Defaults::MakeLabelTTF(frame, GradeText(row), {.size = 22, .alignment = 0x10}, gx::Point(-60, top - 170),
                           gx::Size(320, 0));
    Defaults::MakeScale9Sprite(frame, Common("box 008").c_str(), gx::Size(185, 67), gx::Point(190, top - 215),
                               0);
    Defaults::MakeLabelTTF(frame, 877, {.size = 20, .colour = gx::Color3B(255, 204, 51)},
                           gx::Point(190, top - 200));
    Defaults::MakeLabelTTF(frame, std::to_string(owned).c_str(), {.size = 24}, gx::Point(190, top - 228));
    parts.ok = ZR_Default::MakeScale9CButton(frame, Common("button 001").c_str(), gx::Size(230, 94), 878,
                                             gx::Point(0, -330), {.size = 36, .effect = EFONT_EFF_STROKE});
    if (parts.ok)
        parts.ok->setName(std::string("btn.") + name + ".ok");
    return parts;
}
