/*
 * Builds a popup of sort buttons and turns one press into one sort of the ally list. Init retains
 * the list, lays the buttons out as a grid and gives each its sort kind as tag; ButtonUp reads
 * that tag back, passes it to the list and removes the popup. The kind is thus the one value
 * shared by the grid place, the caption, the tag and the slot in m_pButton, and it has to mean the
 * same in all of them.
 */
#include "story/SelectSortLayer.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "story/SelectAllyLayer.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

SelectSortLayer* SelectSortLayer::Create(SelectAllyLayer* listLayer) {
    return gx::initialised(new SelectSortLayer(), &SelectSortLayer::Init, listLayer);
}

SelectSortLayer::~SelectSortLayer() {
    GX_SAFE_RELEASE(m_pListLayer);
}

bool SelectSortLayer::Init(SelectAllyLayer* listLayer) {
    // The list is checked before it is stored, so a popup that fails here holds no reference and
    // its destructor has none to give back.
    if (!listLayer || !gx::Layer::init())
        return false;
    m_pListLayer = listLayer;
    m_pListLayer->retain();
    const gx::Point centre = RVP::GetGameCenter();
    // An opacity of 220 out of 255 leaves the list faintly visible behind the box.
    if (gx::Sprite* sheet =
            Defaults::MakeSprite(this, Common("black1x1").c_str(), centre, RVP::GetRatioWinSize()))
        sheet->setOpacity(220);
    gx::Node* frame = Defaults::MakeNodeFrame(this, centre);
    Defaults::MakeScale9Sprite(frame, Common("nbox_011").c_str(), gx::Size(580, 330), gx::Point(0, 4), 0);
    Defaults::MakeScale9Sprite(frame, Common("nbox_012").c_str(), gx::Size(470, 260), gx::Point(0, 0), 0);
    Defaults::MakeSprite(frame, Common("bar_019").c_str(), gx::Point(2, 175));
    Defaults::MakeLabelTTF(frame, 1120, {.size = 32}, gx::Point(2, 176));
    for (int kind = 0; kind < SelectAllyLayer::kSortKinds; ++kind) {
        // Column is kind % 3 and row is kind / 3, an integer division made before the cast. Kind 0
        // lands at (-140, 70), kind 4 at (0, 0) and kind 8 at (140, -70).
        const gx::Point place(static_cast<float>(kind % 3) * 140 - 140,
                              70 - static_cast<float>(kind / 3) * 70);
        gx::ControlButton* button = ZR_Default::MakeScale9CButton(
            frame, Common("button 002").c_str(), gx::Size(114, 52), 0, place, {}, kButtonPriority);
        // A button that could not be made leaves its slot null, and the other orders can still be
        // chosen.
        if (!button)
            continue;
        button->setTag(kind);
        button->addHandler(this, GX_CONTROL(SelectSortLayer::ButtonUp), gx::ControlEvent::TouchDown);
        // The caption hangs on the frame and not on the button, so it needs the button's place
        // added to its own small offset.
        Defaults::MakeLabelTTF(frame, SelectAllyLayer::SortText(kind),
                               {.size = 28, .colour = gx::Color3B(80, 40, 20)}, place + gx::Point(-1, 2), 1);
        m_pButton[kind] = button;
    }
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

gx::ControlButton* SelectSortLayer::GetSortButton(int kind) const {
    return kind >= 0 && kind < SelectAllyLayer::kSortKinds ? m_pButton[kind] : nullptr;
}

bool SelectSortLayer::onTouchBegan(gx::Touch*) {
    return true;
}

// Runs on touch down, as registered in Init. The removal comes last because it can drop the final
// reference to the popup, and with it the popup's hold on the list.
void SelectSortLayer::ButtonUp(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (button && m_pListLayer)
        m_pListLayer->SortFriends(button->getTag());
    removeFromParent();
}
