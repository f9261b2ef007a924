#pragma once
// The free recruit screen (street page 7). Until the screen is built it is a
// stand-in screen (layerStandIn) named after it, whose back button returns
// the street to its town select page. Main thread only.

#include "town/layerStandIn.h"

class layerFreeGacha : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerFreeGacha* create();

protected:
    layerFreeGacha() = default;
};
