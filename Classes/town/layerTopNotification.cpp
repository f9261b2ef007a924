/*
 * Draws a modal notice with a title, a text and an OK button, and closes it through the parent
 * hub. init leaves all building to CreateGUI, which reads s_NotiText once, so the text must be set
 * before create and a later change does not reach an open panel. A press of OK runs BtnClick and
 * then FreeLayer, which hands the removal to the hub.
 */
#include "town/layerTopNotification.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "town/gsSelectOffice.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

std::string layerTopNotification::s_NotiText;

namespace {

// Not a size of the font table: taken as it is.
constexpr int kTextSize = 37;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

layerTopNotification* layerTopNotification::create() {
    return gx::initialised(new layerTopNotification());
}

bool layerTopNotification::init() {
    if (!ZRLayer::init())
        return false;
    CreateGUI();
    return true;
}

std::string layerTopNotification::ShownText(const std::string& text) {
    if (text.size() <= kMaxTextBytes)
        return text;
    // Works on UTF-8, where bytes of the form 10xxxxxx continue a character. If a three-byte
    // character fills bytes 997 to 999, the cut steps back from 999 to 997 and the character is
    // dropped whole; if byte 999 starts a character, all 999 bytes before it stay. Reading
    // text[cut] is in range because the text is longer than the limit.
    size_t cut = kMaxTextBytes;
    // Back to the first byte of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

void layerTopNotification::CreateGUI() {
    setTouchEnabled(true);
    m_pNodeFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    const gx::Size win = RVP::GetRatioWinSize();
    Defaults::MakeSprite(m_pNodeFrame, Common("32x32_b").c_str(), gx::Rect(0, 0, win.width, win.height),
                         gx::Point(0, 0));
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("popup_002").c_str(), gx::Size(612, 415),
                               gx::Point(0, 1.5f), 0);
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("popup_008").c_str(), gx::Size(555, 237),
                               gx::Point(-0.5f, 37.5f), 0);
    m_pTitleLabel = Defaults::MakeLabelTTF(m_pNodeFrame, 206, {.size = kTextSize, .effect = EFONT_EFF_SHADOW},
                                           gx::Point(-0.5f, 175.5f));
    m_pOKButton = ZR_Default::MakeScale9CButton(m_pNodeFrame, Common("popup_004").c_str(), gx::Size(146, 53),
                                                75, gx::Point(0, -146.5f),
                                                {.size = 36, .effect = EFONT_EFF_SHADOW}, kButtonPriority);
    if (m_pOKButton)
        m_pOKButton->setName("btn.topnotice.ok");
    if (m_pOKButton)
        m_pOKButton->addHandler(this, GX_CONTROL(layerTopNotification::BtnClick),
                                gx::ControlEvent::TouchDown);
    // Only the label gets the shortened copy; s_NotiText itself keeps its full length.
    if (s_NotiText.size() > kMaxTextBytes)
        gx::log("layerTopNotification: text of %zu bytes cut to %zu", s_NotiText.size(), kMaxTextBytes);
    // The 538 by 226 text area fits inside the 555 by 237 inner panel drawn above; change the two
    // together.
    m_pTextLabel = Defaults::MakeLabelTTF(m_pNodeFrame, ShownText(s_NotiText).c_str(), {.size = kTextSize},
                                          gx::Point(-1, 32), gx::Size(538, 226));
}

void layerTopNotification::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool layerTopNotification::onTouchBegan(gx::Touch*) {
    gx::log("layerTopNotification touch");
    // No position test: a touch is claimed wherever it lands, which is what makes the panel modal.
    return true;
}

void layerTopNotification::BtnClick(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    // Must stay last, since the hub takes this panel away during the call.
    FreeLayer();
}

void layerTopNotification::FreeLayer() {
    if (auto* hub = dynamic_cast<gsSelectOffice*>(getParent()))
        hub->FreeLayerTopNotice();
}
