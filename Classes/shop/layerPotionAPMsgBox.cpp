/*
 * Gives the shared potion box its AP pictures and texts.
 */
#include "shop/layerPotionAPMsgBox.h"

const SPotionBoxKind layerPotionAPMsgBox::kKind = {
    3779, {"nicon_019", "nicon_020", "nicon_021"}, {500001, 500002, 500003}, kStockPath, true};
