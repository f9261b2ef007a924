#pragma once
// What the tutorial driver needs of its two scripted boss battles
// (BossBattleTutorial, BossBattleTutorial2): their next scripted step, their
// pause, the first battle's unit area for the drags and the second battle's
// scheme button and resume. The battles provide it by deriving from this
// interface; the driver finds it on the child it made. Main thread only.

namespace gx {
class Node;
}

class TutoBossBattleHooks {
public:
    virtual ~TutoBossBattleHooks() = default;

    // The battle's next scripted step (nothing after the last).
    virtual void NextStep() = 0;
    virtual bool isPause() = 0;
    // The battle runs on after its last pause.
    virtual void Resume() = 0;
    // The first battle: the node of the ally unit area the drags start on.
    virtual gx::Node* GetUnitAreaNode() { return nullptr; }
    // The second battle: its scheme (magic) button becomes usable.
    virtual void EnableSchemeBtn() {}
};
