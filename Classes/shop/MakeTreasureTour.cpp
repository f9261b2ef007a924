#include "shop/MakeTreasureTour.h"

#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "tutorial/TutoHUD.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

bool MakeTreasureTour::Running() {
    return g_pPageTutorialMgr != nullptr;
}

int MakeTreasureTour::Step() {
    return g_pPageTutorialMgr ? g_pPageTutorialMgr->m_ePageTutorialSQ : 0;
}

bool MakeTreasureTour::Due() {
    const ZRGameData* data = ZRGameData::GetInst();
    return data->m_pTutorialFlags && !data->m_pTutorialFlags[kTourType];
}

bool MakeTreasureTour::Start() {
    if (!Due() || Running())
        return Running();
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    layerPageTutoMgr* tour = scene ? layerPageTutoMgr::create() : nullptr;
    if (!tour) {
        gx::log("MakeTreasureTour: the tour cannot start");
        ZRPageTutorialMgr::Destroy();
        return false;
    }
    g_pLayerPageTutoMgr = tour;
    tour->Start(kTourType);
    scene->addChild(tour, kDriverZOrder);
    tour->SetCenter(true);
    return true;
}

void MakeTreasureTour::NextStep() {
    if (g_pLayerPageTutoMgr)
        g_pLayerPageTutoMgr->NextStep();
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
    if (layerPageTutoMgr* tour = g_pLayerPageTutoMgr) {
        gx::RefGuard keep(tour);
        tour->FreeSceneLayer();
        tour->removeFromParent();
        g_pLayerPageTutoMgr = nullptr;
    }
    ZRPageTutorialMgr::Destroy();
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    layerCountryStreet* street = hub ? hub->GetCountryStreet() : nullptr;
    if (street)
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
