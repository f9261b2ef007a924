#pragma once
// The power-up screen (ELAYER_POWER_UP_TYPE 0 over the general list, 1 over
// the party screen). Until the screen is built it is a stand-in screen
// (layerStandIn) named after it; its opener binds the back button
// (GetBackButton). EnableLayer shows or hides it, UpdateGUIFromGenral
// takes the game data's selected card again. Main thread only.

#include "town/layerStandIn.h"

enum ELAYER_POWER_UP_TYPE : int {
    ELAYER_POWER_UP_TYPE_GENERAL_LIST = 0,
    ELAYER_POWER_UP_TYPE_PARTY = 1,
};

class layerPowerUp : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerPowerUp* create(ELAYER_POWER_UP_TYPE type);
    ELAYER_POWER_UP_TYPE GetType() const { return m_eType; }
    void EnableLayer(bool show) { setVisible(show); }
    void UpdateGUIFromGenral() { ++m_nGeneralUpdates; }
    int GetGeneralUpdates() const { return m_nGeneralUpdates; }

protected:
    layerPowerUp() = default;

private:
    ELAYER_POWER_UP_TYPE m_eType = ELAYER_POWER_UP_TYPE_GENERAL_LIST;
    int m_nGeneralUpdates = 0;
};
