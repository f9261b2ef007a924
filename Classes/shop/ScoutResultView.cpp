#include "shop/ScoutResultView.h"

#include "shop/layerFreeGacha.h"
#include "shop/layerSelectGacha.h"
#include "town/layerStandIn.h"

namespace {

// The generals' detail view is not built: a stand-in of that name.
layerStandIn* StandIn(gx::Ref* back, gx::CallFn selector) {
    return layerStandIn::create("layerGeneralDetailView", back, selector);
}

} // namespace

gx::Node* ScoutResultView::OpenPaidResult(layerSelectGacha* screen) {
    layerStandIn* view = StandIn(screen, GX_CALL(layerSelectGacha::DetailViewBack));
    if (view)
        screen->addChild(view, layerSelectGacha::kDetailViewZOrder);
    return view;
}

gx::Node* ScoutResultView::OpenBannerCard(layerSelectGacha* screen) {
    return OpenPaidResult(screen);
}

gx::Node* ScoutResultView::OpenFreeResult(layerFreeGacha* screen, gx::Node* street) {
    layerStandIn* view = StandIn(screen, GX_CALL(layerFreeGacha::DetailViewBack));
    if (view)
        street->addChild(view, kFreeResultZOrder);
    return view;
}
