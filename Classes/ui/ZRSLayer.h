#pragma once
// The base of the top-level scene layers (logo, title menu, main select,
// office hub). Initialising one stops the music unless a scene before it
// has started a track and set gBeforeBgmOn, which then stays set until the
// office hub, having taken the music over, clears it. They are screens
// (ZRLayer): their requests and the shared boxes they bind go with them.
// Main thread only.

#include "ui/ZRLayer.h"

class ZRSLayer : public ZRLayer {
public:
    static bool gBeforeBgmOn;

    static ZRSLayer* create();
    bool init() override;

protected:
    ZRSLayer() = default;
};
