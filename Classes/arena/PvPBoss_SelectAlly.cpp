#include "arena/PvPBoss_SelectAlly.h"

#include "battle/BattleMsgBoxLayer.h"
#include "network/ZRFormBody.h"
#include "tutorial/PageTourStart.h"
#include "tutorial/layerPageTutoMgr.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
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
    PageTourStart::Drop();
    if (GetBackButton())
        GetBackButton()->setEnabled(true);
    gx::Scene* running = gx::Director::getInstance()->getRunningScene();
    if (!running)
        return;
    BattleMsgBoxLayer* box = nullptr;
    if (!message.empty()) {
        if ((box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, true)))
            box->SetTitleAndMessage("Error !", message.c_str(), code.c_str());
    } else {
        box = BattleMsgBoxLayer::create(BattleMsgBoxType_NetworkError, true);
    }
    if (box)
        running->addChild(box, kBoxZOrder);
}
