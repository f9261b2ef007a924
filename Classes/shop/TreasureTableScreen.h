#pragma once
// What the two treasure tables (the inventory, layerInventory, and the
// power-up treasure picker, layerTreasure) do alike: choosing a touched
// treasure, the popup over the table (the detail view or the count picker)
// and the sort popup's choice. Each screen keeps its own handlers and its
// own steps around these (sounds, the tutorial, where OK leads).
//
// Ownership: the screen's popup pointer names the popup while it is the
// screen's child; the screen's children hold it, closing removes it. Main
// thread only.

#include "data/ZRGameData.h"

#include "gx/core/Selectors.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

class ZRTreasureData;

namespace TreasureTableScreen {

// The treasure of the touched slot (with the touch sound), made the game
// data's selected treasure when it is usable and no popup is shown yet.
// True when it was chosen; false for an empty slot (silent) or else.
bool ChooseTouched(int slot, bool usable, bool popupShown);

// The sort popup's option touched: the kind it stands for (with the touch
// sound), stored as the equipment sort and written on the sort button; -1
// when the sender is no option.
int ChooseSort(gx::Ref* sender, gx::ControlButton* sortButton);

// Removes the popup if shown.
template <class View> void ClosePopup(View*& view) {
    if (view) {
        view->removeFromParent();
        view = nullptr;
    }
}

// Shows the popup (View::create) over the screen, its back bound to `back`
// (or disabled when `backEnabled` is false) and its OK to `ok`. A popup that
// cannot be made (the chosen treasure's row missing) forgets the chosen
// treasure and shows the table again.
template <class View, class Screen>
void OpenPopup(Screen* screen, View*& view, gx::ControlFn back, gx::ControlFn ok, bool backEnabled = true) {
    if (view)
        return;
    view = View::create();
    if (!view) {
        ZRGameData::GetInst()->SetSelectTreasureData(nullptr);
        screen->EnableLayer(true);
        return;
    }
    // The table slides out with its own frame; the popup stays put.
    screen->setVisible(true);
    screen->addChild(view, 5);
    const auto down = gx::ControlEvent::TouchDown;
    if (gx::ControlButton* button = view->GetBackButton()) {
        if (backEnabled)
            button->addHandler(screen, back, down);
        else
            button->setEnabled(false);
    }
    if (gx::ControlButton* button = view->GetOKButton())
        button->addHandler(screen, ok, down);
}

} // namespace TreasureTableScreen
