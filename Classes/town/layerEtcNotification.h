#pragma once
// The notice screen of the ETC menu. Until the screen exists it
// is a stand-in showing its name; its opener binds the back button
// (GetBackButton) and takes it out again. Main thread only.

#include "town/layerStandIn.h"

class layerEtcNotification : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerEtcNotification* create();

protected:
    layerEtcNotification() = default;
};
