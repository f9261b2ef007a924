#include "tutorial/ZRPageTutorialMgr.h"

ZRPageTutorialMgr* g_pPageTutorialMgr = nullptr;

void ZRPageTutorialMgr::Create() {
    if (!g_pPageTutorialMgr)
        g_pPageTutorialMgr = new ZRPageTutorialMgr();
}

void ZRPageTutorialMgr::Destroy() {
    delete g_pPageTutorialMgr;
    g_pPageTutorialMgr = nullptr;
}
