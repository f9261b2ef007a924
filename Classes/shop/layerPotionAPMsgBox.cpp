#include "shop/layerPotionAPMsgBox.h"

#include "gx/core/Create.h"

layerPotionAPMsgBox* layerPotionAPMsgBox::s_playerMsgBox = nullptr;

const SPotionBoxKind layerPotionAPMsgBox::kKind = {
    3779, {"nicon_019", "nicon_020", "nicon_021"}, {500001, 500002, 500003}, kStockPath, true};

layerPotionAPMsgBox* layerPotionAPMsgBox::create() {
    return gx::initialised(new layerPotionAPMsgBox(), &layerPotionAPMsgBox::init);
}

layerPotionAPMsgBox* layerPotionAPMsgBox::sharedMsgBox() {
    return Shared(s_playerMsgBox, &layerPotionAPMsgBox::create, kSceneZOrder, "layerPotionAPMsgBox");
}

layerPotionAPMsgBox::~layerPotionAPMsgBox() {
    Forget();
}

void layerPotionAPMsgBox::Forget() {
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}
