#pragma once
// Small null-safe setters the message-box kinds share. Main thread only.

#include "gx/core/Point.h"
#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
class Texture2D;
} // namespace gx

namespace ZRUI {

void SetLabel(gx::Label* label, const char* text);
void SetLabel(gx::Label* label, const std::string& text);
void SetCaption(gx::ControlButton* button, const char* text);
void Show(gx::Node* node, bool visible);
void PlaceAt(gx::Node* node, const gx::Point& position);
// Binds the default close handler of `box` to touch-down after removing
// every handler of the button.
void RebindDefault(gx::ControlButton* button, gx::Ref* box, gx::ControlFn close);
// A new picture on the sprite, scaled to cover `size` as before.
void SetPicture(gx::Sprite* sprite, gx::Texture2D* texture, float width, float height);
// Shrinks the label (its scale, never below half) so that its text stays
// within `width` points: a caption of a fixed box that a wide font or a long
// translation would push past it. A narrower text keeps its size.
void FitWidth(gx::Label* label, float width);
// Sets the font size of a label of fixed dimensions, then lowers it (to
// `smallest` at least) until every line of its text fits the box's height:
// a row's text is read whole rather than cut at the row's edge.
void FitBox(gx::Label* label, float size, float smallest);

} // namespace ZRUI
