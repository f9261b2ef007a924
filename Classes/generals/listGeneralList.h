#pragma once
// The general list's rows. Until the list is built only its view mode is
// here: the general list sets it (EVIEW_MODE) before it builds its rows, and
// the general row reads it. Main thread only.

class listGeneralList {
public:
    // The general list's current view mode (0 at program start).
    static int s_eViewMode;
};
