#pragma once
// Where the scouts hand their generals to the general detail view
// (layerGeneralDetailView): the paid scout's result (kind 2, a walk from the
// first card when more than one was drawn) and a banner's card (kind 12)
// over the scout screen, the free scout's card (kind 1) over the street.
// The view closes itself through its opener (layerSelectGacha's
// CloseGeneralDetailView and CheckGachaGauge; the street's town select page
// for the free scout). Static members only; main thread only.

namespace gx {
class Node;
}
class layerFreeGacha;
class layerSelectGacha;

class ScoutResultView {
public:
    // The view, added by these to its parent; null when the recruit result
    // holds no card the view can show.
    static gx::Node* OpenPaidResult(layerSelectGacha* screen);
    static gx::Node* OpenBannerCard(layerSelectGacha* screen);
    static gx::Node* OpenFreeResult(layerFreeGacha* screen, gx::Node* street);

    static constexpr int kFreeResultZOrder = 10;
};
