/*
 * Small helpers for the story screens that work on the nodes passed in or on the running hub, and
 * keep nothing themselves.
 */
#include "story/StoryScreenParts.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "town/gsSelectOffice.h"
#include "town/objMainButton5.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"

#include "gx/actions/RemoveSelf.h"
#include "gx/input/Touch.h"
#include "gx/scene/Layer.h"
#include "gx/ui/ControlButton.h"

namespace StoryScreenParts {

gx::ControlButton* MakeBackButton(gx::Node* parent, float x, float y, const char* name) {
    if (!parent)
        return nullptr;
    // The frame is a sprite of its own, added before the button, and it stays even when the button
    // cannot be made.
    Defaults::MakeSprite(parent, ZRUTIL::GetResDir(11, "button 003").c_str(), gx::Point(x, y));
    gx::ControlButton* button =
        ControlUtil::CreateButton(ZRUTIL::GetResDir(12, "button 004_1").c_str(), gx::Point(x, y),
                                  gx::Size(111, 74), nullptr, nullptr, -1);
    if (button) {
        button->setName(name);
        parent->addChild(button);
    }
    return button;
}

bool BelowTopBar(const gx::Touch* touch) {
    // With the centre at y 500, a touch at 850 gives exactly 350 and still counts; 851 belongs to
    // the bar.
    return touch && touch->getLocation().y - RVP::GetGameCenter().y <= kTouchTop;
}

void GoToShop() {
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    if (!hub)
        return;
    hub->NewLayer(ESELECT_OFFICE_LAYER_SHOP, -1);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
}

void Leave(gx::Node* screen) {
    if (!screen)
        return;
    // The screen stays in its parent until the action runs, so it is hidden and its touch switched
    // off at once. The cast lets a plain node, which has no touch switch, be passed too.
    screen->setVisible(false);
    if (auto* layer = dynamic_cast<gx::Layer*>(screen))
        layer->setTouchEnabled(false);
    screen->runAction(gx::RemoveSelf::create());
}

} // namespace StoryScreenParts
