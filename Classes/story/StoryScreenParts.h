#pragma once
// What the story screens share: the title bar's back button, the touch
// claim below the hub's top bar, and the way to the shop that the AP potion
// box's middle button takes. Main thread only.

namespace gx {
class ControlButton;
class Node;
class Touch;
} // namespace gx

namespace StoryScreenParts {

// Touches above this line (from the window centre) are the top bar's.
constexpr float kTouchTop = 350;

// The frame "button 003" and the back button "button 004_1" (111 x 74) at
// the position in the parent, under the node name given; the caller binds
// it. Null without a button.
gx::ControlButton* MakeBackButton(gx::Node* parent, float x, float y, const char* name);
// The touch lies at or below the top bar's line.
bool BelowTopBar(const gx::Touch* touch);
// The hub's shop layer (the gold tab) with the bottom bar's shop button lit.
void GoToShop();
// A screen's back: hidden now and out of its parent in this frame's action
// stage, so that the opener's handlers of the same press still run (a
// button stops its dispatch once it has left the scene).
void Leave(gx::Node* screen);

} // namespace StoryScreenParts
