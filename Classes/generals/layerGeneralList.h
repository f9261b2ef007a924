#pragma once
// The general list screen for the purpose in s_eType (street pages 2, 10 and
// 14: 0 the plain list, 5 and 6 the street's other modes; 1 the party's).
// Until the screen is built it is a stand-in screen (layerStandIn) named
// after it, whose back button returns the street to its town select page.
// Main thread only.

#include "town/layerStandIn.h"

class layerGeneralList : public layerStandIn {
public:
    // The purpose of the next list (read when it is made).
    static int s_eType;

    // Autoreleased; null when it cannot be made.
    static layerGeneralList* create();
    int GetType() const { return m_nType; }

protected:
    layerGeneralList() = default;

private:
    int m_nType = 0;
};
