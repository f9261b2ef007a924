#pragma once
// The PvP select screen, opened by the hub. Until the screen exists it is a
// stand-in screen showing its name (and its mode once switched), whose back
// button returns the hub to its street. Main thread only.

#include "town/layerStandIn.h"

class PvPBattleSelectLayer : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static PvPBattleSelectLayer* create();
    // Switches a fresh screen to its treasure-robbery mode.
    void GotoBattle_Treasure();
    bool IsTreasureMode() const { return m_bTreasure; }

protected:
    PvPBattleSelectLayer() = default;

private:
    bool m_bTreasure = false;
};
