#pragma once
// The recruit screen: run type 0 when the hub opens it (its back button makes
// the hub open its street), 1 when it is a street page. Until the screen
// exists it is a stand-in screen showing its name and run type. Main thread
// only.

#include "town/layerStandIn.h"

enum ESELECT_GACHA_RUN_TYPE : int {
    ESELECT_GACHA_RUN_TYPE_HUB = 0,
    ESELECT_GACHA_RUN_TYPE_STREET = 1,
};

class layerSelectGacha : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerSelectGacha* create(ESELECT_GACHA_RUN_TYPE run);
    ESELECT_GACHA_RUN_TYPE GetRunType() const { return m_eRun; }
    // Resumes the recruit gauge's count-up after a level-up reward closes;
    // the stand-in only counts the calls.
    void CheckGachaGauge() { ++m_nGaugeChecks; }
    int GetGaugeChecks() const { return m_nGaugeChecks; }

protected:
    layerSelectGacha() = default;

private:
    ESELECT_GACHA_RUN_TYPE m_eRun = ESELECT_GACHA_RUN_TYPE_HUB;
    int m_nGaugeChecks = 0;
};
