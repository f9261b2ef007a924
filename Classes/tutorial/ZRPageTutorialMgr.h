#pragma once
// The step counter of the page tutorials (the tours of the treasure, PvP
// boss and silver robbery lists): g_pPageTutorialMgr is non-null exactly
// while a tour runs. Holds the page step and nothing else until the page
// tutorials are built. Main thread only.

class ZRPageTutorialMgr {
public:
    // When g_pPageTutorialMgr is null: a new counter there, at step 0.
    static void Create();
    // Deletes g_pPageTutorialMgr, if any, and clears it.
    static void Destroy();

    // The current page step; 0 until the tour sets its first.
    int m_ePageTutorialSQ = 0;
};

extern ZRPageTutorialMgr* g_pPageTutorialMgr;
