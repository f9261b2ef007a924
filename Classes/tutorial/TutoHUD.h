#pragma once
// The tutorials' lock of the hub's bars (EnableObjGUI of both tutorial
// drivers): locked, the top bar's buttons, every town header tab and every
// bottom-bar button are off; unlocked, all on. Acts on the bars that exist.
// Main thread only.

namespace TutoHUD {

void Enable(bool enable);

} // namespace TutoHUD
