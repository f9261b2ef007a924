#pragma once
// The office hub: the top-level layer of the hub scene, where a logged-in
// player lands. g_pSelectOffice points at the hub of the current hub scene
// (null while there is none). Main thread only.

#include "ui/ZRSLayer.h"

namespace gx {
class Scene;
}

class gsSelectOffice : public ZRSLayer {
public:
    // A new hub scene: the hub as its child at z-order 0 with tag 1.
    static gx::Scene* scene();
    static gsSelectOffice* create();
    bool init() override;
    ~gsSelectOffice() override;

protected:
    gsSelectOffice() = default;
};

extern gsSelectOffice* g_pSelectOffice;
