/*
 * Turns one building upgrade into changes to the game data. Start copies what the page knows and
 * sends the request. When the reply comes, Apply raises the level and takes the payment and
 * materials out of ZRGameData, using only the copied values, so it works without the page. Show
 * then needs the page, as it plays the animation there.
 */
#include "town/TownUpgradeReply.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/objInfoUser.h"

#include <algorithm>

TownUpgradeReply* TownUpgradeReply::Start(layerTownUpgrade* page, const char* path) {
    if (!page)
        return nullptr;
    auto* reply = new TownUpgradeReply();
    reply->m_nBuilding = page->m_nBuilding;
    reply->m_nLevel = page->m_nCurLevel;
    reply->m_nCost = page->m_nCost;
    for (int i = 0; i < layerTownUpgrade::kMaterials; ++i)
        reply->m_Mat[i] = page->m_Mat[i];
    // The outcome is kept in a local because the release below destroys a reply that was not sent.
    const bool sent = reply->Send(page, path, ZRFormBody());
    // Sent, it holds itself until its reply.
    reply->release();
    return sent ? reply : nullptr;
}

void TownUpgradeReply::Show(const ZRReply&) {
    if (auto* page = dynamic_cast<layerTownUpgrade*>(Screen()))
        page->StartAnimation();
}

bool TownUpgradeReply::Apply(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    int limit = 0;
    switch (m_nBuilding) {
    case ETOWN_VIEW_EMBASSY:
        // The limit changes only when the reply carries it; the level goes up either way.
        if (reply.Object("embassy_data").Read("friend_limit_cnt", limit))
            data->max_friends = std::max(limit, 0);
        data->emb_lvl = m_nLevel + 1;
        break;
    case ETOWN_VIEW_EMPLOY:
        data->emp_lvl = m_nLevel + 1;
        break;
    case ETOWN_VIEW_COMMANDER:
        if (reply.Object("commander_data").Read("card_limit_cnt", limit))
            data->card_limit_cnt = std::max(limit, 0);
        data->comm_lvl = m_nLevel + 1;
        break;
    default:
        data->mnfc_lvl = m_nLevel + 1;
        break;
    }
    // Paying: gold before bonus gold; nothing goes below 0.
    if (m_nBuilding == ETOWN_VIEW_COMMANDER) {
        // A cost of 100 with 60 gold and 50 bonus gold takes 60 gold, then 40 bonus gold, leaving
        // 0 and 10.
        const int fromGold = std::clamp(m_nCost, 0, std::max(data->mem_gold, 0));
        data->mem_gold -= fromGold;
        data->mem_bonus_gold = std::max(data->mem_bonus_gold - (m_nCost - fromGold), 0);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateGold();
    } else {
        data->mem_silv = std::max(data->mem_silv - m_nCost, 0);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateSilver();
    }
    for (const layerTownUpgrade::SMaterial& m : m_Mat) {
        // Slots with no item or no need are skipped.
        if (m.item_sq != 0 && m.need > 0)
            data->RemoveMaterial(m.item_sq, m.need);
    }
    return true;
}
