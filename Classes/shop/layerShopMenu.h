#pragma once
// The shop, opened by the hub on a tab: -1 the shop's default, 0 gold, 1
// silver. Until the screen exists it is a stand-in screen showing its name
// and tab, whose back button returns the hub to its street. Main thread only.

#include "town/layerStandIn.h"

class layerShopMenu : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerShopMenu* create(int tab);
    int GetTab() const { return m_nTab; }

protected:
    layerShopMenu() = default;

private:
    int m_nTab = -1;
};
