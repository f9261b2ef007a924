#include "town/TownUpgradeReply.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/objInfoUser.h"

#include "gx/core/Log.h"

#include <algorithm>

TownUpgradeReply* TownUpgradeReply::Send(layerTownUpgrade* page, const char* path) {
    if (!page || !g_pAPICall)
        return nullptr;
    auto* reply = new TownUpgradeReply();
    reply->m_pPage = page;
    reply->m_nBuilding = page->m_nBuilding;
    reply->m_nLevel = page->m_nCurLevel;
    reply->m_nCost = page->m_nCost;
    for (int i = 0; i < layerTownUpgrade::kMaterials; ++i)
        reply->m_Mat[i] = page->m_Mat[i];
    if (g_pAPICall->Call(reply, GX_CALLO(TownUpgradeReply::finish_Upgrade), g_strDomain + path, "") == -1) {
        reply->release();
        return nullptr;
    }
    return reply;
}

void TownUpgradeReply::finish_Upgrade(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    layerTownUpgrade* page = m_pPage;
    if (page)
        page->m_pReply = nullptr;
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    int result = 0;
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON) {
        data->RequestErrorRetryMsg();
    } else if (!ZRJsonField::Int(request->m_pJSON, "result", result)) {
        gx::log("TownUpgradeReply: upgrade reply without a result");
        data->RequestErrorRetryMsg();
    } else if (result != 1) {
        data->RequestErrorData(result);
    } else {
        Apply(request->m_pJSON);
        if (page)
            page->StartAnimation();
    }
    // The request client still holds its own reference.
    release();
}

void TownUpgradeReply::Apply(const cJSON* reply) {
    ZRGameData* data = ZRGameData::GetInst();
    int limit = 0;
    switch (m_nBuilding) {
    case ETOWN_VIEW_EMBASSY:
        if (ZRJsonField::Int(cJSON_GetObjectItemCaseSensitive(reply, "embassy_data"), "friend_limit_cnt",
                             limit))
            data->max_friends = std::max(limit, 0);
        data->emb_lvl = m_nLevel + 1;
        break;
    case ETOWN_VIEW_EMPLOY:
        data->emp_lvl = m_nLevel + 1;
        break;
    case ETOWN_VIEW_COMMANDER:
        if (ZRJsonField::Int(cJSON_GetObjectItemCaseSensitive(reply, "commander_data"), "card_limit_cnt",
                             limit))
            data->card_limit_cnt = std::max(limit, 0);
        data->comm_lvl = m_nLevel + 1;
        break;
    default:
        data->mnfc_lvl = m_nLevel + 1;
        break;
    }
    // Paying: gold before bonus gold; nothing goes below 0.
    if (m_nBuilding == ETOWN_VIEW_COMMANDER) {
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
        if (m.item_sq != 0 && m.need > 0)
            data->RemoveMaterial(m.item_sq, m.need);
    }
}
