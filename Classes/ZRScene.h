#pragma once
// Root scene of the office hub. Main thread only.

#include "gx/scene/Scene.h"

class ZRScene : public gx::Scene {
public:
    // An autoreleased, initialised scene, or null when initialisation fails.
    static ZRScene* create();
};
