#pragma once
// The first-run tutorial's step machine; non-null exactly while the first-run
// tutorial runs. Screens only test it against null until the machine itself
// exists. Main thread only.

class ZRTutorialMgr;
extern ZRTutorialMgr* g_pTutorialMgr;
