#include "shop/layerGiftAnimation.h"

#include "town/layerStandIn.h"
#include "ui/BoxParts.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

layerGiftAnimation* layerGiftAnimation::s_pGiftAni = nullptr;

layerGiftAnimation* layerGiftAnimation::sharedlayerGiftAni() {
    if (s_pGiftAni)
        return s_pGiftAni;
    auto* overlay = new layerGiftAnimation();
    if (!overlay->init()) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    s_pGiftAni = overlay;
    return overlay;
}

layerGiftAnimation::~layerGiftAnimation() {
    if (s_pGiftAni == this)
        s_pGiftAni = nullptr;
}

void layerGiftAnimation::init(const std::string& picture, const std::string& label, int nameTextId,
                              int rarity) {
    if (getParent())
        return;
    m_strPicture = picture;
    m_strLabel = label;
    m_nNameTextId = nameTextId;
    m_nRarity = rarity;
    gx::Node* frame = layerStandIn::BuildPopup(this, "layerGiftAnimation (" + picture + ", rarity " +
                                                         std::to_string(rarity) + ")");
    m_pOKButton =
        layerStandIn::AddPopupButton(frame, 205, nullptr, gx::Point(0, -120), this,
                                     GX_CONTROL(layerGiftAnimation::BtnOK), gx::ControlEvent::TouchDown);
    if (gx::Scene* running = gx::Director::getInstance()->getRunningScene())
        running->addChild(this, kSceneZOrder);
}

void layerGiftAnimation::BtnOK(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    if (s_pGiftAni == this)
        s_pGiftAni = nullptr;
    layerStandIn::ClosePopup(this);
}
