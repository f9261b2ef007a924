#include "ui/layerLoopNetworkChangeDeck.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"

layerLoopNetworkChangeDeck* layerLoopNetworkChangeDeck::create() {
    auto* layer = new layerLoopNetworkChangeDeck();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void layerLoopNetworkChangeDeck::SendChangeDeck(gx::Ref* target, gx::CallFn selector) {
    m_pTarget = target;
    m_pfnSelector = selector;
    SendChangeDeck();
}

void layerLoopNetworkChangeDeck::SendChangeDeck() {
    ZRGameData* data = ZRGameData::GetInst();
    ZRFormBody body;
    body.add("fm_select_num", data->m_nCurDeck + 1);
    if (!g_pAPICall || g_pAPICall->Call(this, GX_CALLO(layerLoopNetworkChangeDeck::finish_SendChangeDeck),
                                        g_strDomain + "/home/Hero_SlotChange.php", body.c_str()) == -1) {
        RetryWhenFree(kBusyDelay, GX_CALL(layerLoopNetworkChangeDeck::SendChangeDeck));
        return;
    }
    data->CreateWatingLayer(nullptr);
}

void layerLoopNetworkChangeDeck::finish_SendChangeDeck(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    if (!Accepted(dynamic_cast<ZRNetwork*>(sender))) {
        data->RemoveWatingLayer();
        Failed(kRetryDelay, GX_CALL(layerLoopNetworkChangeDeck::SendChangeDeck));
        return;
    }
    data->m_bDeckChanged = false;
    if (m_pTarget && m_pfnSelector) {
        gx::Ref* target = m_pTarget;
        gx::CallFn selector = m_pfnSelector;
        m_pTarget = nullptr;
        m_pfnSelector = nullptr;
        (target->*selector)();
    }
    data->RemoveWatingLayer();
    RemoveSelfNow();
}

void layerLoopNetworkChangeDeck::BtnMsgRetry(gx::Ref*, unsigned) {
    SendChangeDeck();
}
