#pragma once
// Creates the module's process-wide services at start and releases them at
// the end. Owned by the application object. Main thread only.

#include "gx/core/Ref.h"

class CGameMain : public gx::Ref {
public:
    CGameMain() = default;
    ~CGameMain() override;

    // Sound, folders, databases, picture folders, the request client, then the
    // logo scene.
    void gameCreate();
    void gameRelease();
    void gameSuspend() {}
    void gameResume() {}
    void update(float) {}
};
