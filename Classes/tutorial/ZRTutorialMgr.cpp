#include "tutorial/ZRTutorialMgr.h"

ZRTutorialMgr* g_pTutorialMgr = nullptr;
