/*
 * Keeps a fixed table of touch zones and tells which zone of a group holds a point. Adding takes
 * the first free slot and Check searches in slot order, so where two zones of a group overlap the
 * one added earlier wins. Check also stores the id and the half flags that the getters read
 * afterwards.
 */
#include "ui/TouchArea.h"

#include "RVP.h"

#include "gx/scene/Director.h"

TouchArea::TouchArea() {
    Reset();
}

void TouchArea::Reset() {
    for (TButton& button : m_Button)
        button = TButton();
    m_bUse = false;
}

void TouchArea::SetCenterAndScaleSize(int id, float cx, float cy, float w, float h, bool keep, int group) {
    if (!keep)
        Reset();
    for (TButton& b : m_Button) {
        if (b.bUse)
            continue;
        // Each half is cut to a whole number, so a scaled width of 75 gives 37 on either side and
        // a zone 74 wide.
        const int halfW = static_cast<int>(RVP::GetScale(w) / 2);
        const int halfH = static_cast<int>(RVP::GetScale(h) / 2);
        b.bUse = 1;
        b.nGroup = group;
        b.nId = id;
        b.nCX = static_cast<int>(cx);
        b.nCY = static_cast<int>(cy);
        b.nX1 = b.nCX - halfW;
        b.nX2 = b.nCX + halfW;
        b.nY1 = b.nCY - halfH;
        b.nY2 = b.nCY + halfH;
        b.nScreenX1 = b.nX1;
        b.nScreenY1 = b.nY1;
        b.nScreenX2 = b.nX2;
        b.nScreenY2 = b.nY2;
        b.nScreenCX = b.nCX;
        b.nScreenCY = b.nCY;
        m_bUse = true;
        return;
    }
}

int TouchArea::Check(int group, float x, float y) {
    const float top = gx::Director::getInstance()->getWinSize().height - y;
    for (const TButton& b : m_Button) {
        if (!b.bUse || b.nGroup != group)
            continue;
        if (x > b.nScreenX1 && x < b.nScreenX2 && top > b.nScreenY1 && top < b.nScreenY2) {
            m_nRight = x > b.nScreenCX;
            m_nUp = top <= b.nScreenCY;
            m_nResult = b.nId;
            return m_nResult;
        }
    }
    // A miss replaces only the result; the right and upper flags still describe the last hit.
    m_nResult = kMiss;
    return m_nResult;
}
