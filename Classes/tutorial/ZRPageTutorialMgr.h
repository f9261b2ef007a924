#pragma once
// The step counter of the page tutorials (the tours of the treasure, PvP
// boss and silver robbery lists): g_pPageTutorialMgr is non-null exactly
// while a tour runs. The page-tutorial driver makes it when a tour starts,
// moves it and destroys it when the tour ends; screens on the tour read the
// page step. Main thread only.

class ZRPageTutorialMgr {
public:
    static constexpr int kLastPageStep = 26;

    // When g_pPageTutorialMgr is null: a new counter there, at step 0.
    static void Create();
    // Deletes g_pPageTutorialMgr, if any, and clears it.
    static void Destroy();

    // Logs, then page step + 1.
    void NextTutorial();
    void JumpTutorial(int step);

    // The current page step (EPAGE_TUTORIAL_SQ, 1..26); 0 until the tour
    // sets its first.
    int m_ePageTutorialSQ = 0;

    ZRPageTutorialMgr(const ZRPageTutorialMgr&) = delete;
    ZRPageTutorialMgr& operator=(const ZRPageTutorialMgr&) = delete;

private:
    ZRPageTutorialMgr() = default;
};

extern ZRPageTutorialMgr* g_pPageTutorialMgr;
