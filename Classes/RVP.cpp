/*
 * Records the window size and its centre, and offers helpers that map lengths and coordinates
 * through a scale, ratios and offsets. SetRatio has to run before the recorded size or centre is
 * used, since the getters only hand back what it stored.
 */
#include "RVP.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"

namespace RVP {

float Scale = 1.0f;
float fRW = 1.0f;
float fRH = 1.0f;
float fGSX = 0;
float fGSY = 0;
gx::Size DisplayWinSize;
gx::Point CenterPos;
int iSXS = 0;
int iSYS = 0;

void SetRatio() {
    gx::Size win = gx::Director::getInstance()->getWinSize();
    gx::log("SetRatio: w:%f s:%f", win.width, win.height);
    DisplayWinSize = win;
    // The integer copies drop any fraction of a design point.
    iSXS = static_cast<int>(win.width);
    iSYS = static_cast<int>(win.height);
    CenterPos = gx::Point(win.width / 2, win.height / 2);
}

gx::Point GetGameCenter() {
    return CenterPos;
}

gx::Size GetRatioWinSize() {
    return DisplayWinSize;
}

float GetScale() {
    return Scale;
}

float GetScale(float v) {
    return v * Scale;
}

float GetUnscalePoint(float v) {
    return v / Scale;
}

float GetXPint(float x) {
    return x * fRW + fGSX;
}

float GetYPint(float y) {
    return y * fRH + fGSY;
}

gx::Size GetScaleSize(float w, float h) {
    return gx::Size(w * Scale, h * Scale);
}

} // namespace RVP
