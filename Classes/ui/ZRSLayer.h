#pragma once
// The base of the top-level scene layers (logo, title menu, main select,
// office hub). Initialising one stops the music unless a scene before it
// has started a track and set gBeforeBgmOn, which then stays set until the
// office hub, having taken the music over, clears it. Main thread only.

#include "gx/scene/Layer.h"

class ZRSLayer : public gx::Layer {
public:
    static bool gBeforeBgmOn;

    static ZRSLayer* create();
    bool init() override;

protected:
    ZRSLayer() = default;
};
