#include "shop/layerPotionAPMsgBox.h"

#include "town/layerStandIn.h"
#include "ui/BoxParts.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

layerPotionAPMsgBox* layerPotionAPMsgBox::s_pMsgBox = nullptr;

layerPotionAPMsgBox* layerPotionAPMsgBox::sharedMsgBox() {
    if (s_pMsgBox)
        return s_pMsgBox;
    auto* popup = new layerPotionAPMsgBox();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    s_pMsgBox = popup;
    return popup;
}

layerPotionAPMsgBox::~layerPotionAPMsgBox() {
    if (s_pMsgBox == this)
        s_pMsgBox = nullptr;
}

void layerPotionAPMsgBox::InitData() {
    if (getParent())
        return;
    gx::Node* frame = layerStandIn::BuildPopup(this, "layerPotionAPMsgBox");
    m_pCloseButton =
        layerStandIn::AddPopupButton(frame, 3558, nullptr, gx::Point(-116, -120), this,
                                     GX_CONTROL(layerPotionAPMsgBox::BtnClose), gx::ControlEvent::TouchDown);
    m_pShopButton =
        layerStandIn::AddPopupButton(frame, 0, "layerShopMenu", gx::Point(116, -120), this,
                                     GX_CONTROL(layerPotionAPMsgBox::BtnClose), gx::ControlEvent::TouchDown);
    if (gx::Scene* running = gx::Director::getInstance()->getRunningScene())
        running->addChild(this, kSceneZOrder);
}

void layerPotionAPMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn selector) {
    if (m_pShopButton)
        m_pShopButton->addHandler(target, selector, events);
}

void layerPotionAPMsgBox::BtnClose(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    // The next sharedMsgBox makes a fresh popup.
    if (s_pMsgBox == this)
        s_pMsgBox = nullptr;
    layerStandIn::ClosePopup(this);
}
