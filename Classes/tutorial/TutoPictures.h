#pragma once
// Picture changes of the tutorial's layers: a sprite takes another picture
// with its whole texture rectangle, or is fitted to a size. A picture that
// cannot be loaded leaves the sprite as it was (with a log line). Main
// thread only.

#include "gx/core/Size.h"

#include <string>

namespace gx {
class Node;
class Sprite;
} // namespace gx

namespace TutoPictures {

// True when the sprite now shows the file.
bool SetPicture(gx::Sprite* sprite, const std::string& file);
// Scales the sprite on each axis so that its picture covers the size.
void FitTo(gx::Sprite* sprite, const gx::Size& size);
// Restarts the blink of a touch marker (in 0.5 s, 0.8 s on, out 0.5 s, for
// ever); a hidden marker only stops.
void Blink(gx::Node* marker);

} // namespace TutoPictures
