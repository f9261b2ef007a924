#include "shop/FreeGachaRequest.h"

#include "data/ZRGameData.h"
#include "network/ZRNetwork.h"
#include "shop/layerFreeGacha.h"

FreeGachaRequest* FreeGachaRequest::create(layerFreeGacha* screen) {
    auto* request = new FreeGachaRequest(screen);
    request->autorelease();
    return request;
}

void FreeGachaRequest::finish_GetGeneralFromGacha(gx::Ref* sender) {
    HandleReply(sender);
    // The hold the sending screen took for the reply; the client still holds
    // this object through the hand-over.
    release();
}

void FreeGachaRequest::HandleReply(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON) {
        layerFreeGacha::EnableBars(true);
        data->RequestErrorRetryMsg();
        return;
    }
    layerFreeGacha* screen = m_pScreen;
    if (screen) {
        screen->ParserJson(request->m_pJSON);
    } else if (layerFreeGacha::StoreReply(request->m_pJSON)) {
        layerFreeGacha::EnableBars(true);
    }
}
