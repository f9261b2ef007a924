#include "tutorial/ZRTutorialMgr.h"

#include "gx/core/Log.h"

ZRTutorialMgr* g_pTutorialMgr = nullptr;
int ZRTutorialMgr::s_nStartStep = 0;

void ZRTutorialMgr::Create() {
    if (g_pTutorialMgr)
        return;
    g_pTutorialMgr = new ZRTutorialMgr();
    g_pTutorialMgr->m_eTutorialSQ = s_nStartStep;
    gx::log("ZRTutorialMgr: the first-run tutorial starts at step %d", s_nStartStep);
}

void ZRTutorialMgr::Destroy() {
    ZRTutorialMgr* mgr = g_pTutorialMgr;
    g_pTutorialMgr = nullptr;
    s_nStartStep = 0;
    if (mgr)
        mgr->release();
}

void ZRTutorialMgr::JumpTutorial(int step) {
    if (g_pTutorialMgr)
        g_pTutorialMgr->m_eTutorialSQ = step;
    else
        s_nStartStep = step;
}
