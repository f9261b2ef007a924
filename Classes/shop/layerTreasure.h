#pragma once
// The treasure list (street page 11). Until the screen is built it is a
// stand-in screen (layerStandIn) named after it, whose back button returns
// the street to its town select page. Main thread only.

#include "town/layerStandIn.h"

class layerTreasure : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerTreasure* create();

protected:
    layerTreasure() = default;
};
