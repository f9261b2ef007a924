#pragma once
// The common base of the game's screen layers and popups. It adds nothing to
// the engine's layer; it gives every screen one type. Main thread only.

#include "gx/scene/Layer.h"

class ZRLayer : public gx::Layer {
public:
    // Autoreleased and initialised; null when initialisation fails.
    static ZRLayer* create();

protected:
    ZRLayer() = default;
};
