#pragma once
// The party formation screen (street page 1). Until the screen is built it is
// a stand-in screen (layerStandIn) named after it, whose back button returns
// the street to its town select page. Main thread only.

#include "town/layerStandIn.h"

class layerParty : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerParty* create();

protected:
    layerParty() = default;
};
