#pragma once
// Where the scouts hand their generals to the general detail view: the paid
// scout's result (kind 2) and a banner's card (kind 12) over the scout
// screen, the free scout's card (kind 1) over the street. Until the
// generals' detail view is built here, the view is a stand-in screen named
// after it (layerStandIn "layerGeneralDetailView") whose back button does
// what the view's own back and close buttons do: the paid scout's
// DetailViewBack, the free scout's DetailViewBack. This is the one place
// that changes when the view lands. Static members only; main thread only.

namespace gx {
class Node;
}
class layerFreeGacha;
class layerSelectGacha;

class ScoutResultView {
public:
    // The view, added by these to its parent; null when none could be made.
    static gx::Node* OpenPaidResult(layerSelectGacha* screen);
    static gx::Node* OpenBannerCard(layerSelectGacha* screen);
    static gx::Node* OpenFreeResult(layerFreeGacha* screen, gx::Node* street);

    static constexpr int kFreeResultZOrder = 10;
};
