#pragma once
// The ally list's sort popup: the nine orders of SelectAllyLayer, three to a
// row, over a dark sheet. It takes every touch while it is up; a choice
// sorts the list (SortFriends with the button's tag) and closes the popup,
// which has no other way out.
//
// Ownership: on the running scene (z-order 100), made per press of the sort
// button; it retains the list it sorts until it goes. Main thread only.

#include "gx/scene/Layer.h"

namespace gx {
class ControlButton;
} // namespace gx

class SelectAllyLayer;

class SelectSortLayer : public gx::Layer {
public:
    // Before every list and its rows' buttons (-2); its own buttons before it.
    static constexpr int kTouchPriority = -4;
    static constexpr int kButtonPriority = -5;

    // Autoreleased; null without a list.
    static SelectSortLayer* Create(SelectAllyLayer* listLayer);
    bool Init(SelectAllyLayer* listLayer);
    void ButtonUp(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetSortButton(int kind) const;
    bool onTouchBegan(gx::Touch* touch) override;

protected:
    SelectSortLayer() = default;
    ~SelectSortLayer() override;

private:
    SelectAllyLayer* m_pListLayer = nullptr; // retained
    gx::ControlButton* m_pButton[9] = {};
};
