#pragma once
// A fixed set of up to 30 rectangular hit zones that a screen tests touches
// against, zone by zone in the order they were added, per group. Zones are
// kept with a top-left origin: Check turns the touch's y upside down first.
// A plain value owned by its screen; main thread only.

#include "ui/TButton.h"

class TouchArea {
public:
    static constexpr int kMaxButtons = 30;
    static constexpr int kMiss = -10000;

    TouchArea();

    void Reset();
    // A zone centred at (cx, cy), w x h scaled by the ratio helper. Unless
    // keep, every zone is cleared first. Ignored when all zones are in use.
    void SetCenterAndScaleSize(int id, float cx, float cy, float w, float h, bool keep, int group);
    // The id of the first zone of the group that holds the point strictly
    // inside (edges miss), else kMiss. x, y: bottom-left origin, as touches come.
    int Check(int group, float x, float y);

    int GetLastResult() const { return m_nResult; }
    // Of the last hit: the point lay right of the zone's centre.
    bool IsRightHalf() const { return m_nRight != 0; }
    // Of the last hit: the point lay at or above the zone's centre.
    bool IsUpperHalf() const { return m_nUp != 0; }
    const TButton& GetButton(int index) const { return m_Button[index]; }

private:
    bool m_bUse = false;
    int m_nResult = kMiss;
    TButton m_Button[kMaxButtons];
    int m_nRight = 0;
    int m_nUp = 0;
};
