#pragma once
// Layout values: the window size in design points and its centre, recorded
// once after the design resolution is set. The scale, ratios and offsets stay
// at their initial values, so the mapping functions return their input; the
// engine's resolution policy does the real scaling. Main thread only.

#include "gx/core/Point.h"
#include "gx/core/Size.h"

namespace RVP {

extern float Scale;
extern float fRW;
extern float fRH;
extern float fGSX;
extern float fGSY;
extern gx::Size DisplayWinSize;
extern gx::Point CenterPos;
extern int iSXS;
extern int iSYS;

void SetRatio();
gx::Point GetGameCenter();
gx::Size GetRatioWinSize();
float GetScale();
float GetScale(float v);
float GetUnscalePoint(float v);
float GetXPint(float x);
float GetYPint(float y);
gx::Size GetScaleSize(float w, float h);

} // namespace RVP
