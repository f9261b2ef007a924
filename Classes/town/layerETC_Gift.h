#pragma once
// The gift box. Until the screen exists it
// is a stand-in showing its name; its opener binds the back button
// (GetBackButton) and takes it out again. Main thread only.

#include "town/layerStandIn.h"

class layerETC_Gift : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerETC_Gift* create();

protected:
    layerETC_Gift() = default;
};
