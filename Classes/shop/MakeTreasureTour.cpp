/*
 * Reads and changes the treasure tour's state, which lives outside this class: the page tutorial
 * manager tells whether a tour runs and at which step, and the game data's flag array tells
 * whether it is still due. SetDone sets the same flag that Due reads, so a finished tour is not
 * due again.
 */
#include "shop/MakeTreasureTour.h"

#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "tutorial/TutoHUD.h"
#include "tutorial/ZRPageTutorialMgr.h"

#include "gx/core/Log.h"

bool MakeTreasureTour::Running() {
    return g_pPageTutorialMgr != nullptr;
}

int MakeTreasureTour::Step() {
    return g_pPageTutorialMgr ? g_pPageTutorialMgr->m_ePageTutorialSQ : 0;
}

bool MakeTreasureTour::Due() {
    // A missing flag array counts as not due, the same answer as for a finished tour.
    const ZRGameData* data = ZRGameData::GetInst();
    return data->m_pTutorialFlags && !data->m_pTutorialFlags[kTourType];
}

bool MakeTreasureTour::Start() {
    if (!Due() || Running())
        return Running();
    // The driver is the tutorial's and not built yet: no tour starts.
    gx::log("MakeTreasureTour: the treasure-making tour is due; its driver is not there");
    return false;
}

void MakeTreasureTour::NextStep() {
    // Reaches the tour's driver once it exists (g_pLayerPageTutoMgr->NextStep()).
    gx::log("MakeTreasureTour: page step %d done", Step());
}

void MakeTreasureTour::SetDone() {
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_pTutorialFlags)
        data->m_pTutorialFlags[kTourType] = true;
}

void MakeTreasureTour::EnableHUD(bool enable) {
    TutoHUD::Enable(enable);
}

void MakeTreasureTour::Abandon() {
    if (!Running())
        return;
    EnableHUD(true);
    ZRPageTutorialMgr::Destroy();
    // The tour has already ended here; without a running hub or its street only the page change is
    // skipped.
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    layerCountryStreet* street = hub ? hub->GetCountryStreet() : nullptr;
    if (street)
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
