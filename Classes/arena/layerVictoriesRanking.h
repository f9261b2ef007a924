#pragma once
// The victories ranking, opened by the hub. Until the screen exists it is a
// stand-in screen showing its name, whose back button returns the hub to its
// street. Main thread only.

#include "town/layerStandIn.h"

class layerVictoriesRanking : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerVictoriesRanking* create();

protected:
    layerVictoriesRanking() = default;
};
