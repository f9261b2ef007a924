/*
 * Gives the shared potion box its BP pictures and texts.
 */
#include "shop/layerPotionBPMsgBox.h"

const SPotionBoxKind layerPotionBPMsgBox::kKind = {
    3780, {"nicon_022", "nicon_023", "nicon_024"}, {500004, 500005, 500006}, kStockPath, false};
