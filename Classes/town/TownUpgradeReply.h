#pragma once
// The upgrade request of one building and what its reply changes: the
// building's level, the friend or card limit, the money paid and the
// materials used, whether or not the page that sent it still exists. On a
// success the page, if it still lives, plays its animation.
//
// Ownership: holds one reference to itself from Send until its reply has been
// handled; the page is not retained and tells it when it goes (PageGone).
// Main thread only.

#include "gx/core/Ref.h"

#include "town/layerTownUpgrade.h"

struct cJSON;

class TownUpgradeReply : public gx::Ref {
public:
    // Sends the upgrade on g_pAPICall with the page's building, level, cost and
    // materials; null, with nothing sent, when the request slot is busy.
    static TownUpgradeReply* Send(layerTownUpgrade* page, const char* path);

    void PageGone() { m_pPage = nullptr; }
    void finish_Upgrade(gx::Ref* sender);

private:
    TownUpgradeReply() = default;
    void Apply(const cJSON* reply);

    layerTownUpgrade* m_pPage = nullptr;
    int m_nBuilding = 1;
    int m_nLevel = 0;
    int m_nCost = 0;
    layerTownUpgrade::SMaterial m_Mat[layerTownUpgrade::kMaterials];
};
