/*
 * Starts, feeds and ends a page tour through two globals: g_pLayerPageTutoMgr, the driver on the
 * scene, and g_pPageTutorialMgr, whose presence counts as a running tour. Start puts the driver in
 * place or cleans up after a failure, Report passes on the player's actions, and GiveUp goes
 * through Drop before it shows a box. Both globals have to go together, or the next Start would
 * report a tour that is gone.
 */
#include "tutorial/PageTourStart.h"

#include "battle/BattleMsgBoxLayer.h"
#include "data/ZRGameData.h"
#include "tutorial/TutoKinds.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "ui/DisplayText.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <cstdlib>

bool PageTourStart::Due(int type) {
    const ZRGameData* data = ZRGameData::GetInst();
    return type >= 0 && type < EPAGE_TUTO_TYPE_COUNT && data->m_pTutorialFlags &&
           !data->m_pTutorialFlags[type];
}

bool PageTourStart::Start(int type) {
    if (g_pPageTutorialMgr || !Due(type))
        return g_pPageTutorialMgr != nullptr;
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    layerPageTutoMgr* tour = scene ? layerPageTutoMgr::create() : nullptr;
    if (!tour) {
        gx::log("PageTourStart: tour %d cannot start", type);
        ZRPageTutorialMgr::Destroy();
        return false;
    }
    g_pLayerPageTutoMgr = tour;
    tour->Start(type);
    scene->addChild(tour, kDriverZOrder);
    tour->SetCenter(true);
    return true;
}

void PageTourStart::Report() {
    if (g_pLayerPageTutoMgr)
        g_pLayerPageTutoMgr->NextStep();
}

void PageTourStart::Drop() {
    if (layerPageTutoMgr* tour = g_pLayerPageTutoMgr) {
        // Keeps the driver alive through these calls, as removeFromParent may drop the last other
        // reference.
        gx::RefGuard keep(tour);
        tour->EnableObjGUI(true);
        tour->FreeSceneLayer();
        tour->removeFromParent();
        g_pLayerPageTutoMgr = nullptr;
    }
    ZRPageTutorialMgr::Destroy();
}

void PageTourStart::GiveUp(const std::string& message, const std::string& code) {
    // Dropped first, so the tour ends even when there is no scene for the box.
    Drop();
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

std::string PageTourStart::RefusalText(int result) {
    // Widened first: the magnitude of the most negative int does not fit one.
    const long long magnitude = std::llabs(static_cast<long long>(result));
    // A result of -1204 shows text 1204. For the lowest int the magnitude 2147483648 is out of
    // range, and text 0 is used.
    return ZRUI::DisplayText(magnitude > 0x7fffffffLL ? 0 : static_cast<int>(magnitude));
}
