#pragma once
// The upgrade request of one building and what its reply changes: the
// building's level, the friend or card limit, the money paid and the
// materials used, whether or not the page that sent it still exists (a
// record reply, ZRRecordReply). While the page is in the scene a success
// plays its animation; a failure shows its box only then.
//
// Ownership: holds one reference to itself from Start until its reply has
// been handled; the page is not retained (it lets go of the reply when it
// leaves). Main thread only.

#include "ui/ZRRecordReply.h"

#include "town/layerTownUpgrade.h"

class TownUpgradeReply : public ZRRecordReply {
public:
    // Sends the upgrade on g_pAPICall with the page's building, level, cost and
    // materials; null, after the busy box and with nothing sent, when the
    // request slot is busy.
    static TownUpgradeReply* Start(layerTownUpgrade* page, const char* path);

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;

private:
    TownUpgradeReply() : ZRRecordReply(EREPLY_RESULT_ONE) {}

    int m_nBuilding = 1;
    int m_nLevel = 0;
    int m_nCost = 0;
    layerTownUpgrade::SMaterial m_Mat[layerTownUpgrade::kMaterials];
};
