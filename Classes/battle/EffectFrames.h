#pragma once
// Frame animations of the magic effects: the pictures of a data-folder
// pattern ("%02d" numbered, first..last) at a fixed delay a frame. The large
// hit sets are loaded as 16-bit textures; the default format is back to
// 32-bit afterwards. Main thread only.

namespace gx {
class Animate;
class FiniteTimeAction;
} // namespace gx

namespace EffectFrames {

// Autoreleased; null when no picture of the set can be loaded.
gx::Animate* Load(const char* pattern, int first, int last, float delay, bool sixteenBit);

// A fresh copy of the animation for one sprite; without one, a wait of
// `length` seconds, so the timeline stays the same.
gx::FiniteTimeAction* Play(const gx::Animate* animate, float length);

// A whole number from a to b inclusive, with equal chance.
int Draw(int a, int b);
// +1 or -1, with equal chance.
int Sign();

} // namespace EffectFrames
