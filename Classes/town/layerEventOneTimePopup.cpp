#include "town/layerEventOneTimePopup.h"

#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "town/layerStandIn.h"
#include "town/objMainButton5.h"
#include "ui/BoxParts.h"
#include "ui/layerLoopNetworkTownEvent.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlEvent.h"

layerEventOneTimePopup* layerEventOneTimePopup::s_playerPopupImg = nullptr;
bool layerEventOneTimePopup::m_bIsLobbyOpened = false;
bool layerEventOneTimePopup::m_bIsShopOpened = false;

namespace {

bool ButtonGoesToRecruit() {
    const ZRGameData* data = ZRGameData::GetInst();
    return data->m_pPopupInfo && data->m_pPopupInfo->home_btn_type.find('G') != std::string::npos;
}

} // namespace

layerEventOneTimePopup* layerEventOneTimePopup::sharedlayerEventOneTimePopup() {
    if (s_playerPopupImg)
        return s_playerPopupImg;
    auto* popup = new layerEventOneTimePopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    s_playerPopupImg = popup;
    return popup;
}

layerEventOneTimePopup::~layerEventOneTimePopup() {
    if (s_playerPopupImg == this)
        s_playerPopupImg = nullptr;
}

bool layerEventOneTimePopup::Init(int kind, gx::Node* parent) {
    // The scene the caller is on: a hub that is still being built (its scene
    // not yet running) must not lose its banner with the scene it replaces.
    gx::Node* running = gx::Director::getInstance()->getRunningScene();
    if (parent) {
        running = parent;
        while (running->getParent())
            running = running->getParent();
    }
    if (kind == EEVENT_ONETIME_POPUP_LOBBY) {
        if (layerLoopNetworkTownEvent* request = layerLoopNetworkTownEvent::create()) {
            if (running)
                running->addChild(request);
            request->SendTownEvent();
        }
    }
    if (getParent())
        return false; // already shown
    const ZRGameData* data = ZRGameData::GetInst();
    std::string banner;
    if (kind == EEVENT_ONETIME_POPUP_LOBBY) {
        if (m_bIsLobbyOpened)
            return false;
        m_bIsLobbyOpened = true;
        banner = data->m_pPopupInfo ? data->m_pPopupInfo->home_banner_name : "";
    } else if (kind == EEVENT_ONETIME_POPUP_SHOP) {
        if (m_bIsShopOpened)
            return false;
        m_bIsShopOpened = true;
        banner = data->m_pPopupInfo ? data->m_pPopupInfo->store_banner_name : "";
    }
    gx::log("layerEventOneTimePopup init");
    gx::Node* frame = layerStandIn::BuildPopup(this, "layerEventOneTimePopup (" + banner + ")");
    if (kind == EEVENT_ONETIME_POPUP_LOBBY) {
        m_pCloseButton = layerStandIn::AddPopupButton(frame, 3558, nullptr, gx::Point(-116.5f, -255), this,
                                                      GX_CONTROL(layerEventOneTimePopup::BtnClose),
                                                      gx::ControlEvent::TouchUpInside);
        m_pGoButton = layerStandIn::AddPopupButton(
            frame, 0, ButtonGoesToRecruit() ? "layerSelectGacha" : "layerShopMenu", gx::Point(94.5f, -255),
            this, GX_CONTROL(layerEventOneTimePopup::BtnGoShop), gx::ControlEvent::TouchUpInside);
    } else {
        m_pCloseButton = layerStandIn::AddPopupButton(frame, 205, nullptr, gx::Point(1.5f, -249), this,
                                                      GX_CONTROL(layerEventOneTimePopup::BtnClose),
                                                      gx::ControlEvent::TouchUpInside);
    }
    if (running)
        running->addChild(this, kSceneZOrder);
    return true;
}

void layerEventOneTimePopup::BtnClose(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    removeFromParent();
}

void layerEventOneTimePopup::BtnGoShop(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    removeFromParent();
    if (!g_pSelectOffice)
        return;
    const bool recruit = ButtonGoesToRecruit();
    g_pSelectOffice->NewLayer(recruit ? ESELECT_OFFICE_LAYER_RECRUIT : ESELECT_OFFICE_LAYER_SHOP, -1);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(recruit ? EOBJ_BUTTON5_RECRUIT : EOBJ_BUTTON5_SHOP);
}
