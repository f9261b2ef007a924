#include "arena/PvPBoss_SelectAlly.h"

#include "network/ZRFormBody.h"
#include "tutorial/PageTourStart.h"
#include "tutorial/layerPageTutoMgr.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

PvPBoss_SelectAlly* PvPBoss_SelectAlly::create() {
    return gx::initialised(new PvPBoss_SelectAlly(), &PvPBoss_SelectAlly::init);
}

void PvPBoss_SelectAlly::RequestAllyList() {
    const bool tour = g_pLayerPageTutoMgr != nullptr;
    m_bOwnErrors = tour;
    SendAllyRequest(tour ? kTutorialPath : kPath, ZRFormBody());
}

void PvPBoss_SelectAlly::ErrorMsg(std::string message, std::string code) {
    if (!g_pLayerPageTutoMgr)
        return;
    m_bOwnErrors = false;
    // The step counter goes with the driver, so no later screen takes the
    // tour's forms for a tour that no longer runs.
    PageTourStart::GiveUp(message, code);
    if (GetBackButton())
        GetBackButton()->setEnabled(true);
}
