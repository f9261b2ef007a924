#pragma once
// What the message-box kinds share: the dark sheet behind a box, its push
// buttons, the button sound and the open and close animations of its frame
// node. Main thread only.

#include "gx/core/Point.h"
#include "gx/core/Selectors.h"
#include "gx/core/Size.h"

#include <string>

namespace gx {
class ControlButton;
class Node;
} // namespace gx

namespace ZRUI {

constexpr int kBoxButtonPriority = -5;
constexpr float kBoxAnimationTime = 0.3f;
constexpr float kBoxEaseRate = 5.0f;
constexpr float kBoxClosedScale = 0.1f;

// A picture of the common folder.
std::string CommonImage(const char* name);

// The "32x32_b" sheet over the whole window, in a node at the design centre
// added to the box at z-order 99.
gx::Node* MakeBackdrop(gx::Node* box);

// A box button: 9-slice picture of the common folder, white caption of the
// text id (none for 0) in ZR_Default::s_FontName at a size of the font
// table (ZRTextStyle::size), touch priority -5.
gx::ControlButton* MakeBoxButton(gx::Node* parent, const char* image, const gx::Size& size, int textId,
                                 const gx::Point& position, int fontSize);

// Sound effect 0.
void PlayButtonSound();

// Open: the frame from scale 0.1 to 1 in 0.3 s (ease-out rate 5) while the
// outer frame fades in. Stops what both ran before.
void OpenBox(gx::Node* frame, gx::Node* outer);
// Close: the frame to scale 0.1 in 0.3 s (ease-out rate 5), then
// box->done() when given; the outer frame fades out meanwhile. Stops what
// both ran before.
void CloseBox(gx::Node* frame, gx::Node* outer, gx::Ref* box, gx::CallFn done);
// Both nodes stop what they run (a pending close among it).
void StopBox(gx::Node* frame, gx::Node* outer);

} // namespace ZRUI
