/*
 * Opens the general detail view for the three scout cases through one helper, which differ in
 * kind, start index, parent and z-order. The caller gets the view back, or null when none was
 * made.
 */
#include "shop/ScoutResultView.h"

#include "data/ZRGameData.h"
#include "generals/layerGeneralDetailView.h"
#include "shop/layerFreeGacha.h"
#include "shop/layerSelectGacha.h"

namespace {

layerGeneralDetailView* Open(ELAYER_GENERAL_DETAIL_KIND kind, int index, gx::Node* parent, int z) {
    // create takes no arguments: the card index and the kind go in through statics, so both must
    // be set before it.
    layerGeneralDetailView::s_nGachaCardIndex = index;
    layerGeneralDetailView::SetType(kind);
    layerGeneralDetailView* view = layerGeneralDetailView::create();
    if (view)
        parent->addChild(view, z);
    return view;
}

} // namespace

gx::Node* ScoutResultView::OpenPaidResult(layerSelectGacha* screen) {
    // A walk starts at the first card; a single card shows slot 0.
    const int index = ZRGameData::GetInst()->m_nSelectCardCount > 1 ? 0 : -1;
    return Open(ELAYER_GENERAL_DETAIL_KIND_GACHA, index, screen, layerSelectGacha::kDetailViewZOrder);
}

gx::Node* ScoutResultView::OpenBannerCard(layerSelectGacha* screen) {
    return Open(ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER, -1, screen, layerSelectGacha::kDetailViewZOrder);
}

// The street is the parent, so the view does not hang on the free scout's layer.
gx::Node* ScoutResultView::OpenFreeResult(layerFreeGacha*, gx::Node* street) {
    return Open(ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA, -1, street, kFreeResultZOrder);
}
