/*
 * Keeps the single counter of the page tours: Create leaves an existing one alone, the step moves
 * without a range check, and Destroy permits a fresh start at 0.
 */
#include "tutorial/ZRPageTutorialMgr.h"

#include "gx/core/Log.h"

ZRPageTutorialMgr* g_pPageTutorialMgr = nullptr;

void ZRPageTutorialMgr::Create() {
    if (!g_pPageTutorialMgr)
        g_pPageTutorialMgr = new ZRPageTutorialMgr();
}

void ZRPageTutorialMgr::Destroy() {
    delete g_pPageTutorialMgr;
    g_pPageTutorialMgr = nullptr;
}

void ZRPageTutorialMgr::NextTutorial() {
    gx::log("PageTutorilMgr.... NextTutorial");
    ++m_ePageTutorialSQ;
}

void ZRPageTutorialMgr::JumpTutorial(int step) {
    m_ePageTutorialSQ = step;
}
