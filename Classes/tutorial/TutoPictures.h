#pragma once
// Picture changes of the tutorial's layers: a sprite takes another picture
// with its whole texture rectangle, or is fitted to a size. A picture that
// cannot be loaded leaves the sprite as it was (with a log line). Main
// thread only.

#include "gx/core/Size.h"

#include <string>

namespace gx {
class Sprite;
}

namespace TutoPictures {

// True when the sprite now shows the file.
bool SetPicture(gx::Sprite* sprite, const std::string& file);
// Scales the sprite on each axis so that its picture covers the size.
void FitTo(gx::Sprite* sprite, const gx::Size& size);

} // namespace TutoPictures
