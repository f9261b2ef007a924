#pragma once
// One rectangular hit zone of a TouchArea. A plain value; the screen
// rectangle (top-left origin) is what Check tests against.

struct TButton {
    int bUse = 0;
    int nGroup = 0;
    int nId = 0;
    int nScreenX1 = 0, nScreenY1 = 0, nScreenX2 = 0, nScreenY2 = 0;
    int nScreenCX = 0, nScreenCY = 0;
    int nX1 = 0, nY1 = 0, nX2 = 0, nY2 = 0;
    int nCX = 0, nCY = 0;
};
