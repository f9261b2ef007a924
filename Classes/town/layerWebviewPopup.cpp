/*
 * Covers the scene with a dark sheet, lays the native web view over it and keeps a strip at the
 * bottom for the close button. Init builds the sheet, opens the page through ShowPage, adds the
 * bar and attaches the layer to its parent last. BtnClose ends in removeWebview, which does the
 * title's follow-up, drops the web view and detaches the layer. The destructor drops the web view
 * too, for a popup that goes any other way.
 */
#include "town/layerWebviewPopup.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZR_Random.h"
#include "gsMainMenu.h"
#include "platform/HxWebView.h"
#include "platform/IFBridge.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

layerWebviewPopup* layerWebviewPopup::s_WebviewPopup = nullptr;

layerWebviewPopup* layerWebviewPopup::sharedlayerWebviewPopup() {
    if (!s_WebviewPopup)
        s_WebviewPopup = gx::initialised(new layerWebviewPopup(), &layerWebviewPopup::init);
    return s_WebviewPopup;
}

layerWebviewPopup::~layerWebviewPopup() {
    ReleaseWebView();
    // A newer instance may already be stored here, because removeWebview clears the pointer before
    // this object dies; only its own entry may be cleared.
    if (s_WebviewPopup == this)
        s_WebviewPopup = nullptr;
}

std::string layerWebviewPopup::PageURL() {
    return g_strDomain + "/web/popup.php";
}

void layerWebviewPopup::Init(EPOPUP_LOAD_TIMING timing, gx::Node* parent) {
    // Having a parent is the sign of being shown, so a second call returns before it changes the
    // timing or builds a second sheet and button.
    if (getParent())
        return;
    if (!parent)
        parent = gx::Director::getInstance()->getRunningScene();
    if (!parent) {
        // A web view with no close bar under it would hold the screen.
        gx::log("layerWebviewPopup: no scene to show the page on");
        return;
    }
    m_eTiming = timing;
    const gx::Point centre = RVP::GetGameCenter();
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    m_pGUINode = Defaults::MakeNodeFrame(this, centre);
    if (gx::LayerColor* sheet = gx::LayerColor::create(gx::Color4B(0, 0, 0, kSheetOpacity))) {
        sheet->setPosition(gx::Point(-centre.x, -centre.y));
        m_pGUINode->addChild(sheet);
    }
    layerPopup::Init(centre);
    ShowPage();

    // Measured from the centre of the window: with a height of 960 this is (73 - 960) / 2 =
    // -443.5, so the bar spans -480 to -407 and touches the bottom edge.
    const float barY = (kBarHeight - win.height) / 2;
    Defaults::MakeScale9Sprite(m_pGUINode, ZRUI::CommonImage("popup_013").c_str(),
                               gx::Size(win.width, kBarHeight), gx::Point(0, barY), 0);
    m_pCloseButton = ZR_Default::MakeScale9CButton(m_pGUINode, ZRUI::CommonImage("bannerbutton").c_str(),
                                                   gx::Size(157, 61), 75, gx::Point(221.5f, barY),
                                                   {.size = 30}, kButtonPriority);
    if (m_pCloseButton)
        m_pCloseButton->setName("btn.webpopup.close");
    if (m_pCloseButton)
        m_pCloseButton->addHandler(this, GX_CONTROL(layerWebviewPopup::BtnClose),
                                   gx::ControlEvent::TouchUpInside);

    parent->addChild(this, kZOrder);
}

void layerWebviewPopup::ShowPage() {
    ReleaseWebView();
    m_pWebView = new HxWebView();
    m_pWebView->init();
    gx::Director* director = gx::Director::getInstance();
    // H is in design units while w and h are the screen's, so the bar's height is scaled by h / H:
    // with H 960 and h 1920, 73 becomes 146 and e is 1774. An H of 0 would be a zero divisor, so
    // the page then takes the full height.
    const float H = director->getWinSize().height;
    const float w = static_cast<float>(IF_GetScreenWidth());
    const float h = static_cast<float>(IF_GetScreenHeight());
    // Pixels above the close bar.
    const int e = static_cast<int>(h) - (H > 0 ? static_cast<int>(h * kBarHeight / H) : 0);
    const std::string url = PageURL();
    const gx::GLView* view = director->getOpenGLView();
    if (view && view->getResolutionPolicy() == gx::ResolutionPolicy::ShowAll) {
        // The borders of the fitted design area, split above and below.
        const int m = static_cast<int>(h - H * view->getScaleX());
        // With h 2000, H 960 and a scale of 2, m is 80: the page starts 40 down, past the upper
        // border, and is 80 shorter than e to leave out both borders.
        m_pWebView->showWebView(url.c_str(), 0, static_cast<float>(m / 2), w, static_cast<float>(e - m));
    } else {
        m_pWebView->showWebView(url.c_str(), 0, 0, w, static_cast<float>(e));
    }
}

void layerWebviewPopup::ReleaseWebView() {
    if (!m_pWebView)
        return;
    m_pWebView->removeWebView();
    m_pWebView->release();
    m_pWebView = nullptr;
}

void layerWebviewPopup::BtnClose(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    removeWebview();
}

void layerWebviewPopup::removeWebview() {
    // Closed already (the back key after the button).
    if (!m_pWebView && !getParent())
        return;
    // Its parent may hold the last reference while the handler runs.
    retain();
    autorelease();
    // This has to come before removeFromParent, since the title is reached through getParent().
    if (m_eTiming == EPOPUP_LOAD_TIMING_TITLE) {
        if (auto* title = dynamic_cast<gsMainMenu*>(getParent()))
            title->SetLoginButton();
        SoundEffect::Player().PlayVoice(ZR_Random::Range(1, 15));
    }
    ReleaseWebView();
    removeFromParent();
    // Clearing it now, not in the destructor, lets the next sharedlayerWebviewPopup call build a
    // fresh popup while this one still waits for its autorelease.
    if (s_WebviewPopup == this)
        s_WebviewPopup = nullptr;
}
