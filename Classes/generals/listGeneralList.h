#pragma once
// The general list's table. So far only its view mode, which the general
// list sets before it builds its rows and the rows read. Main thread.

// What the general list is showing cards for.
enum EVIEW_MODE : int {
    EVIEW_MODE_LIST = 0,
    EVIEW_MODE_SELL = 1,
    EVIEW_MODE_MATERIAL = 3,
    EVIEW_MODE_PARTY = 4,
    EVIEW_MODE_PARTY2 = 5,
    EVIEW_MODE_VIEW = 8,
    EVIEW_MODE_PARTNER = 9,
};

class listGeneralList {
public:
    static int s_eViewMode;
};
