#pragma once
// The silver-robbery opponent list, opened over the arena lobby by its
// waving flag. Until the screen exists it is a stand-in screen showing its
// name, whose back button takes it away again, leaving its opener as it was.
// Owned by its opener (a child). Main thread only.

#include "town/layerStandIn.h"

class PvPSilver_SelectOpponent : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static PvPSilver_SelectOpponent* create();
    void BackButton(gx::Ref* sender, unsigned controlEvent);

protected:
    PvPSilver_SelectOpponent() = default;
};
