#pragma once
// Stands in for the first-run tutorial's driver layer until the tutorial is
// built: it shows which start it was given and records it. The first-run
// scene stores it in g_pLayerTutoMgr, which its destructor clears. Owned by
// its parent; owns its label. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class Label;
}

class layerTutoMgr : public ZRLayer {
public:
    enum EStart {
        START_NONE = 0,
        // From the first step.
        START_FIRST = 1,
        // Past the nickname entry (step 12).
        START_PASS_NICK = 2,
    };

    static layerTutoMgr* create();
    bool init() override;

    void Start();
    void StartPassNick();
    // Advances the running step machine (g_pTutorialMgr) by one step.
    void NextStep();

    EStart GetStartKind() const { return m_eStart; }
    gx::Label* GetLabel() const { return m_pLabel; }

protected:
    layerTutoMgr() = default;
    ~layerTutoMgr() override;

private:
    EStart m_eStart = START_NONE;
    gx::Label* m_pLabel = nullptr; // child
};

extern layerTutoMgr* g_pLayerTutoMgr;
