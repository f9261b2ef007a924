/*
 * Stores the drawn card first, whatever the screen, and starts the reveal only when the screen is
 * a layerFreeGacha. A failure just enables the bars again.
 */
#include "shop/FreeGachaRequest.h"

#include "shop/layerFreeGacha.h"

FreeGachaRequest* FreeGachaRequest::create() {
    auto* request = new FreeGachaRequest();
    request->autorelease();
    return request;
}

bool FreeGachaRequest::Apply(const ZRReply& reply) {
    return layerFreeGacha::StoreCard(reply) != nullptr;
}

void FreeGachaRequest::Show(const ZRReply&) {
    if (auto* screen = dynamic_cast<layerFreeGacha*>(Screen()))
        screen->StartAnimation();
}

void FreeGachaRequest::ShowFailed() {
    layerFreeGacha::EnableBars(true);
}
