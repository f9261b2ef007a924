#include "shop/layerPotionBPMsgBox.h"

#include "town/layerStandIn.h"
#include "ui/BoxParts.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

layerPotionBPMsgBox* layerPotionBPMsgBox::s_playerMsgBox = nullptr;

layerPotionBPMsgBox* layerPotionBPMsgBox::sharedMsgBox() {
    if (!s_playerMsgBox)
        s_playerMsgBox = gx::initialised(new layerPotionBPMsgBox());
    return s_playerMsgBox;
}

layerPotionBPMsgBox::~layerPotionBPMsgBox() {
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}

void layerPotionBPMsgBox::InitData() {
    if (getParent())
        return;
    gx::Node* frame = layerStandIn::BuildPopup(this, "layerPotionBPMsgBox");
    const gx::ControlFn close = GX_CONTROL(layerPotionBPMsgBox::BtnClose);
    m_pCloseButton = layerStandIn::AddPopupButton(frame, 3558, nullptr, gx::Point(-116, -120), this, close,
                                                  gx::ControlEvent::TouchDown);
    m_pShopButton = layerStandIn::AddPopupButton(frame, 0, "layerShopMenu", gx::Point(116, -120), this, close,
                                                 gx::ControlEvent::TouchDown);
    if (gx::Scene* running = gx::Director::getInstance()->getRunningScene())
        running->addChild(this, kSceneZOrder);
}

void layerPotionBPMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn selector) {
    if (m_pShopButton)
        m_pShopButton->addHandler(target, selector, events);
}

void layerPotionBPMsgBox::BtnClose(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    // The next sharedMsgBox makes a fresh popup.
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
    layerStandIn::ClosePopup(this);
}
