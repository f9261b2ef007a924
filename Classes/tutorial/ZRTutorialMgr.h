#pragma once
// Stands in for the first-run tutorial's step machine until the tutorial is
// built: it holds the current step and nothing else. g_pTutorialMgr is
// non-null exactly while the first-run tutorial runs; Create makes it,
// Destroy ends it. Main thread only.

#include "gx/core/Ref.h"

class ZRTutorialMgr : public gx::Ref {
public:
    // When g_pTutorialMgr is null: a new machine there, at the start step.
    static void Create();
    // Releases g_pTutorialMgr, if any, and clears it.
    static void Destroy();
    // Moves the running machine to the step; before Create, the step the
    // machine will start from.
    static void JumpTutorial(int step);
    // The step a new machine starts from (0, the first, unless moved).
    static int StartStep() { return s_nStartStep; }

    // The current step.
    int m_eTutorialSQ = 0;

protected:
    ZRTutorialMgr() = default;

private:
    static int s_nStartStep;
};

extern ZRTutorialMgr* g_pTutorialMgr;
