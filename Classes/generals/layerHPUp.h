#pragma once
// The HP-up screen (type 0: street page 13 or the general list; 1: the
// party screen, which binds its own back handler). Until the screen is
// built it is a stand-in screen (layerStandIn) named after it, whose back
// button returns the street to its town select page. EnableLayer shows or
// hides it; returnHpSilver is the silver a material general costs by its
// rarity. Main thread only.

#include "town/layerStandIn.h"

enum ELAYER_HP_UP_TYPE : int {
    ELAYER_HP_UP_TYPE_STREET = 0,
    ELAYER_HP_UP_TYPE_PARTY = 1,
};

class layerHPUp : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerHPUp* create(ELAYER_HP_UP_TYPE type);
    ELAYER_HP_UP_TYPE GetType() const { return m_eType; }
    void EnableLayer(bool show) { setVisible(show); }
    // 50, 100, 250, 500, 1100, 1950 for rarity 1..6; 0 for any other.
    static int returnHpSilver(int rarity);

protected:
    layerHPUp() = default;

private:
    ELAYER_HP_UP_TYPE m_eType = ELAYER_HP_UP_TYPE_STREET;
};
