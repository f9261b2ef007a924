/*
 * Fetches the login banners, steps the player through them one at a time, then hands over to the
 * web popup or straight to the title's login buttons. Init adds the popup and sends the request,
 * finish_EventPop fills m_vBanners, and makePopup and BtnClose move through the list. While a
 * banner is up, m_nIndex stands one past it, so the shown banner is m_nIndex - 1 and its node sits
 * in slot (m_nIndex - 1) % 2 of m_pBanner. Both endings use the parent before RemoveSelf detaches
 * the popup.
 */
#include "town/layerEventPopup.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "data/ZRSQLite.h"
#include "gsMainMenu.h"
#include "network/ZRFormBody.h"
#include "platform/IFBridge.h"
#include "town/EventBannerImage.h"
#include "town/layerTopNotification.h"
#include "town/layerWebviewPopup.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cstring>

layerEventPopup* layerEventPopup::s_playerPopupImg = nullptr;

namespace {

// Only web pages go to the browser.
bool IsWebLink(const std::string& url) {
    // rfind with position 0 tests the prefix only, and case counts, so a scheme in capitals is
    // refused.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return false;
    // The unsigned type keeps bytes from 0x80 up out of the first test, so non-ASCII text passes
    // while spaces, control characters and DEL are refused.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f)
            return false;
    return true;
}

// Only the opacity changes, so an unticked box keeps its place as a button while its picture is
// unseen.
void SetCheckPicture(gx::ControlButton* check, bool shown) {
    if (check && check->getBackground())
        check->getBackground()->setOpacity(shown ? 255 : 0);
}

} // namespace

layerEventPopup* layerEventPopup::sharedlayerEventPopup() {
    if (!s_playerPopupImg)
        s_playerPopupImg = gx::initialised(new layerEventPopup(), &layerEventPopup::init);
    return s_playerPopupImg;
}

layerEventPopup::~layerEventPopup() {
    // After RemoveSelf a new popup may already be stored here, so only this object's own pointer
    // is cleared.
    if (s_playerPopupImg == this)
        s_playerPopupImg = nullptr;
}

void layerEventPopup::Init(int mode, gx::Node* parent) {
    (void)mode;
    if (getParent())
        return;
    gx::log("layerEventPopup init");
    const gx::Point centre = RVP::GetGameCenter();
    m_pGUINode = Defaults::MakeNodeFrame(this, centre);
    m_pBanner[0] = m_pBanner[1] = nullptr;
    m_nIndex = 0;
    m_bNotShow = false;
    m_vBanners.clear();
    layerPopup::Init(centre);
    if (!parent)
        parent = gx::Director::getInstance()->getRunningScene();
    // Must come before call_EventPop: a refused request runs EndAtLogin at once, and that finds
    // the title through getParent().
    if (parent)
        parent->addChild(this);
    call_EventPop();
}

void layerEventPopup::call_EventPop() {
    // In the background: the title stays usable while the banners come.
    if (!SendRequest("/etc/Etc_EventPop.php", ZRFormBody().add("fm_device_type", "AOS"),
                     GX_CALLO(layerEventPopup::finish_EventPop), EREQUEST_BUSY_QUIET, EREQUEST_WAIT_NONE))
        EndAtLogin();
}

void layerEventPopup::finish_EventPop(gx::Ref* network) {
    const ZRReply reply = TakeReplyAsIs(network);
    if (!reply) {
        gx::log("layerEventPopup: no banners (request failed)");
        EndAtLogin();
        return;
    }
    if (reply.Int("result") > 0) {
        std::string text;
        // The notice text is taken before the banners are looked at, so it is updated even when no
        // banner follows.
        if (reply.Read("text_pop", text)) {
            layerTopNotification::s_NotiText = text;
            gx::log("s_NotiText : %s", text.c_str());
        }
        for (const ZRReply item : reply.List("event_count", "event_data")) {
            EventPopupInfo info;
            item.Read("seq", info.seq);
            item.Read("img_name", info.img_name);
            item.Read("link_url", info.link_url);
            m_vBanners.push_back(info);
        }
        // A count without records would leave nothing to close.
        if (!m_vBanners.empty()) {
            makePopup();
            return;
        }
    }
    EndAtWebPopup();
}

void layerEventPopup::makePopup() {
    const int count = static_cast<int>(m_vBanners.size());
    if (m_nIndex >= count)
        return;
    m_bNotShow = false;
    // Banners hidden for today are passed over, each taking the previous
    // banner's node with it.
    while (m_nIndex < count && g_pUserDB && g_pUserDB->IsNoticeRead(m_vBanners[m_nIndex].seq)) {
        // The index moves first, so m_nIndex % 2 is then the slot of the banner before the skipped
        // one. With banner 0 shown in slot 0 and banner 1 hidden, the index goes to 2 and slot 0
        // is emptied; otherwise ShowBanner would build banner 2 onto banner 0's node.
        ++m_nIndex;
        if (gx::Node* old = m_pBanner[m_nIndex % 2])
            removePopupNode(old);
    }
    if (m_nIndex >= count) {
        EndAtWebPopup();
        return;
    }
    const int slot = m_nIndex % 2;
    ShowBanner(m_vBanners[m_nIndex], slot);
    ++m_nIndex;
    // The old banner goes only after the new one is up; after a skip, or for the first banner,
    // this slot is already null.
    if (gx::Node* previous = m_pBanner[1 - slot])
        removePopupNode(previous);
}

void layerEventPopup::ShowBanner(const EventPopupInfo& banner, int slot) {
    if (!m_pBanner[slot])
        m_pBanner[slot] = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    gx::Node* node = m_pBanner[slot];
    const std::string picture = EventBannerImage::Path(banner.img_name);
    if (!picture.empty())
        Defaults::MakeSprite(node, picture.c_str(), gx::Point(0, 0));
    // Length alone decides whether there is a link button; openLink still checks the address when
    // it is pressed.
    if (banner.link_url.size() >= kMinLinkBytes) {
        if (gx::ControlButton* link =
                ZR_Default::MakeIconButton(node, gx::Rect(0, 0, 1, 1), gx::Size(640, 850), gx::Point(0, 0))) {
            link->setName("openLink");
            link->setTouchPriority(kButtonPriority);
            link->addHandler(this, GX_CONTROL(layerEventPopup::openLink), gx::ControlEvent::TouchUpInside);
        }
    }
    if (gx::ControlButton* close =
            ZR_Default::MakeScale9CButton(node, ZRUI::CommonImage("bannerbutton").c_str(), gx::Size(157, 61),
                                          75, gx::Point(221.5f, -444.5f), {.size = 30}, kButtonPriority)) {
        close->setName("BtnClose");
        close->addHandler(this, GX_CONTROL(layerEventPopup::BtnClose), gx::ControlEvent::TouchUpInside);
    }
    if (gx::ControlButton* check =
            ZR_Default::MakeScale9CButton(node, ZRUI::CommonImage("bannercheck").c_str(), gx::Size(59, 72), 0,
                                          gx::Point(-270.5f, -434), {.size = 30}, kButtonPriority)) {
        check->setName("BtnNotShowAnyMore");
        check->addHandler(this, GX_CONTROL(layerEventPopup::BtnNotShowAnyMore),
                          gx::ControlEvent::TouchUpInside);
        check->setSelected(false);
        SetCheckPicture(check, false);
    }
    Defaults::MakeLabelTTF(node, 3750, {.size = 36, .alignment = 0x10}, gx::Point(-228.5f, -444));
}

// Only notes the choice; BtnClose writes it to the database, so ticking and unticking again stores
// nothing.
void layerEventPopup::BtnNotShowAnyMore(gx::Ref* sender, unsigned) {
    auto* check = dynamic_cast<gx::ControlButton*>(sender);
    if (!check)
        return;
    const bool on = !check->isSelected();
    m_bNotShow = on;
    check->setSelected(on);
    SetCheckPicture(check, on);
}

void layerEventPopup::BtnClose(gx::Ref* sender, unsigned) {
    // A banner node still running an action blocks the close, so a press during that time does
    // nothing.
    for (gx::Node* node : m_pBanner)
        if (node && node->numberOfRunningActions() > 0)
            return;
    if (sender)
        SoundEffect::Player().PlaySE(0, false);
    // Has to run before makePopup, which resets m_bNotShow and moves m_nIndex on.
    if (m_bNotShow && m_nIndex > 0 && g_pUserDB)
        g_pUserDB->UpdateNotice(m_vBanners[m_nIndex - 1].seq);
    if (m_nIndex < static_cast<int>(m_vBanners.size()))
        makePopup();
    else
        EndAtWebPopup();
}

void layerEventPopup::openLink(gx::Ref*, unsigned) {
    // Index 0 means no banner has been shown yet; the upper bound keeps m_nIndex - 1 inside the
    // list.
    if (m_nIndex < 1 || m_nIndex > static_cast<int>(m_vBanners.size()))
        return;
    const std::string& url = m_vBanners[m_nIndex - 1].link_url;
    if (!IsWebLink(url)) {
        gx::log("layerEventPopup: a banner link that is no web address is not opened");
        return;
    }
    IF_OpenURL(url.c_str());
}

void layerEventPopup::removePopupNode(gx::Node* node) {
    if (!node)
        return;
    // The slot is emptied first, because removing the node may destroy it and ShowBanner would
    // reuse a pointer left behind.
    for (gx::Node*& slot : m_pBanner)
        if (slot == node)
            slot = nullptr;
    node->removeFromParent();
}

gx::Node* layerEventPopup::GetShownNode() const {
    if (m_nIndex < 1)
        return nullptr;
    // With m_nIndex at 3, banner 2 is the one shown and its node is in slot 0.
    return m_pBanner[(m_nIndex - 1) % 2];
}

gx::ControlButton* layerEventPopup::GetShownButton(const char* name) const {
    gx::Node* node = GetShownNode();
    if (!node)
        return nullptr;
    for (gx::Node* child : node->getChildren())
        if (child->getName() == name)
            return dynamic_cast<gx::ControlButton*>(child);
    return nullptr;
}

void layerEventPopup::EndAtLogin() {
    if (auto* title = dynamic_cast<gsMainMenu*>(getParent()))
        title->SetLoginButton();
    RemoveSelf();
}

void layerEventPopup::EndAtWebPopup() {
    gx::Node* parent = getParent();
    if (layerWebviewPopup* web = layerWebviewPopup::sharedlayerWebviewPopup())
        web->Init(EPOPUP_LOAD_TIMING_TITLE, parent);
    else if (auto* title = dynamic_cast<gsMainMenu*>(parent))
        title->SetLoginButton(); // without its web popup the title must still go on
    RemoveSelf();
}

void layerEventPopup::RemoveSelf() {
    // The popup may be its parent's last hold while its own handler runs.
    retain();
    autorelease();
    removeFromParent();
    // The object lives on until the autorelease pool drains; without this, sharedlayerEventPopup
    // would hand out the ended popup until then.
    if (s_playerPopupImg == this)
        s_playerPopupImg = nullptr;
}
