#pragma once
// The ETC menu, opened by the hub. Until the menu exists it is a stand-in
// screen showing its name, whose back button returns the hub to its street;
// it has only its first page. Main thread only.

#include "town/layerStandIn.h"

class layerCountryETCTable : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerCountryETCTable* create();
    // Whether the menu shows its first page (the Etc button then changes nothing).
    bool IsFirstLayer() const { return true; }

protected:
    layerCountryETCTable() = default;
};
