/*
 * Builds the event banner for the hub or the shop and takes it down again when a button is
 * pressed. Init finds the scene to attach to, checks the once-per-run flags, builds sheet, picture
 * and buttons under one centred frame node and joins the scene last. Both button handlers go
 * through RemoveSelf, which also gives up the shared pointer, so only the static flags remember a
 * closed banner.
 */
#include "town/layerEventOneTimePopup.h"

#include "RVP.h"
#include "data/ZRGameData.h"
#include "town/EventBannerImage.h"
#include "town/gsSelectOffice.h"
#include "town/objMainButton5.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoopNetworkTownEvent.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

layerEventOneTimePopup* layerEventOneTimePopup::s_playerPopupImg = nullptr;
bool layerEventOneTimePopup::m_bIsLobbyOpened = false;
bool layerEventOneTimePopup::m_bIsShopOpened = false;

namespace {

// A 'G' anywhere in home_btn_type chooses the recruit screen; without the letter, or without a
// popup record, it is the shop. The go button's caption and its target both come from here.
bool ButtonGoesToRecruit() {
    const ZRGameData* data = ZRGameData::GetInst();
    return data->m_pPopupInfo && data->m_pPopupInfo->home_btn_type.find('G') != std::string::npos;
}

gx::ControlButton* MakeButton(gx::Node* parent, const char* image, const gx::Size& size, int textId,
                              const gx::Point& position, gx::Ref* target, gx::ControlFn handler) {
    gx::ControlButton* button = ZR_Default::MakeScale9CButton(
        parent, ZRUI::CommonImage(image).c_str(), size, textId, position,
        {.font = EFONT_ROLE_BOX, .size = 30}, layerEventOneTimePopup::kButtonPriority);
    if (button)
        button->addHandler(target, handler, gx::ControlEvent::TouchUpInside);
    return button;
}

} // namespace

layerEventOneTimePopup* layerEventOneTimePopup::sharedlayerEventOneTimePopup() {
    if (!s_playerPopupImg)
        s_playerPopupImg = gx::initialised(new layerEventOneTimePopup(), &layerEventOneTimePopup::init);
    return s_playerPopupImg;
}

layerEventOneTimePopup::~layerEventOneTimePopup() {
    // An instance whose Init declined has no parent and dies with its autorelease, so the pointer
    // is cleared here too. The comparison protects a newer popup that may already be stored after
    // RemoveSelf.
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
            // The request hangs on the scene and not on this popup, so neither a declined nor a
            // closed banner takes it away.
            if (running)
                running->addChild(request);
            request->SendTownEvent();
        }
    }
    // Tested before the flags are touched: a shop call made while the lobby banner is up returns
    // here with m_bIsShopOpened still false, so a later call can still show it.
    if (getParent())
        return false; // already shown
    const ZRGameData* data = ZRGameData::GetInst();
    std::string banner;
    if (kind == EEVENT_ONETIME_POPUP_LOBBY) {
        if (m_bIsLobbyOpened)
            return false;
        // Set before anything is built, so a banner without a name or picture also uses up the
        // run's one showing.
        m_bIsLobbyOpened = true;
        banner = data->m_pPopupInfo ? data->m_pPopupInfo->home_banner_name : "";
    } else if (kind == EEVENT_ONETIME_POPUP_SHOP) {
        if (m_bIsShopOpened)
            return false;
        m_bIsShopOpened = true;
        banner = data->m_pPopupInfo ? data->m_pPopupInfo->store_banner_name : "";
    }
    gx::log("layerEventOneTimePopup init");
    const gx::Point centre = RVP::GetGameCenter();
    m_pGUINode = Defaults::MakeNodeFrame(this, centre);
    if (gx::LayerColor* sheet = gx::LayerColor::create(gx::Color4B(0, 0, 0, kSheetOpacity))) {
        // The frame node sits at the game centre; moving the sheet back by the same amount starts
        // it at the popup's own origin.
        sheet->setPosition(gx::Point(-centre.x, -centre.y));
        m_pGUINode->addChild(sheet);
    }
    layerPopup::Init(centre);
    if (!banner.empty()) {
        const std::string picture = EventBannerImage::Path(banner);
        if (!picture.empty())
            m_pPicture = Defaults::MakeSprite(m_pGUINode, picture.c_str(), gx::Point(0, 85));
    }
    if (kind == EEVENT_ONETIME_POPUP_LOBBY) {
        m_pCloseButton =
            MakeButton(m_pGUINode, "button 006", gx::Size(159, 60), 3558, gx::Point(-116.5f, -255), this,
                       GX_CONTROL(layerEventOneTimePopup::BtnClose));
        if (m_pCloseButton)
            m_pCloseButton->setName("btn.onetimepopup.close");
        m_pGoButton =
            MakeButton(m_pGUINode, "button 005", gx::Size(209, 76), ButtonGoesToRecruit() ? 2059 : 2058,
                       gx::Point(94.5f, -255), this, GX_CONTROL(layerEventOneTimePopup::BtnGoShop));
        if (m_pGoButton)
            m_pGoButton->setName("btn.onetimepopup.go");
    } else {
        m_pCloseButton = MakeButton(m_pGUINode, "button 005", gx::Size(209, 76), 205, gx::Point(1.5f, -249),
                                    this, GX_CONTROL(layerEventOneTimePopup::BtnClose));
        if (m_pCloseButton)
            m_pCloseButton->setName("btn.onetimepopup.close");
    }
    if (running)
        running->addChild(this, kSceneZOrder);
    return true;
}

void layerEventOneTimePopup::BtnClose(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    RemoveSelf();
}

void layerEventOneTimePopup::BtnGoShop(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    RemoveSelf();
    if (!g_pSelectOffice)
        return;
    const bool recruit = ButtonGoesToRecruit();
    // The same choice picks the layer and the bar button, so the selected button matches the open
    // screen.
    g_pSelectOffice->NewLayer(recruit ? ESELECT_OFFICE_LAYER_RECRUIT : ESELECT_OFFICE_LAYER_SHOP, -1);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(recruit ? EOBJ_BUTTON5_RECRUIT : EOBJ_BUTTON5_SHOP);
}

void layerEventOneTimePopup::RemoveSelf() {
    // The scene may hold the last reference while the handler runs.
    retain();
    // This balances the retain only when the autorelease pool drains, so the object stays valid
    // for the lines below and for the rest of the calling handler.
    autorelease();
    removeFromParent();
    // Gone for good: the next banner is a new popup.
    if (s_playerPopupImg == this)
        s_playerPopupImg = nullptr;
}
