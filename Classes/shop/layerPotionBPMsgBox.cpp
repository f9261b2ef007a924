#include "shop/layerPotionBPMsgBox.h"

#include "gx/core/Create.h"

layerPotionBPMsgBox* layerPotionBPMsgBox::s_playerMsgBox = nullptr;

const SPotionBoxKind layerPotionBPMsgBox::kKind = {
    3780, {"nicon_022", "nicon_023", "nicon_024"}, {500004, 500005, 500006}, kStockPath, false};

layerPotionBPMsgBox* layerPotionBPMsgBox::create() {
    return gx::initialised(new layerPotionBPMsgBox(), &layerPotionBPMsgBox::init);
}

layerPotionBPMsgBox* layerPotionBPMsgBox::sharedMsgBox() {
    return Shared(s_playerMsgBox, &layerPotionBPMsgBox::create, kSceneZOrder, "layerPotionBPMsgBox");
}

layerPotionBPMsgBox::~layerPotionBPMsgBox() {
    Forget();
}

void layerPotionBPMsgBox::Forget() {
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}
