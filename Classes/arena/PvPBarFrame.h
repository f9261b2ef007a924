#pragma once
// The head of the PvP corner's list screens: the title bar with its
// picture and back button, the header bar with its text, and the
// battle-point bar on its two plates. Main thread only; the parts are
// children of the given frame (the screen's node at the window centre).

#include "gx/core/Rect.h"
#include "gx/core/Selectors.h"

namespace gx {
class ControlButton;
class Node;
class Ref;
class Touch;
} // namespace gx

class BattlePointBar;

namespace PvPBarFrame {

// The title (language picture `titleImage`) at y 309 and the header text at
// y 250; the back button (click sound 1, touch-up-inside) is returned.
gx::ControlButton* Title(gx::Node* frame, const char* titleImage, int headerText, gx::Ref* target,
                         gx::ControlFn back);
// The battle-point bar at height y; its refill button, when `refill`, bound
// (touch-down) to the handler.
BattlePointBar* Bar(gx::Node* frame, float y, bool refill, gx::Ref* target, gx::ControlFn openBP);

// The lists' touch filter: a touch at y 350 or below in the frame's space,
// while the screen shows (above it lies the hub's top bar).
bool ClaimsTouch(const gx::Node* screen, const gx::Node* frame, gx::Touch* touch);

} // namespace PvPBarFrame
