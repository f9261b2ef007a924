/*
 * Builds the code entry screen and takes one entered code to the server and back. A press of the
 * send button runs RequestEffectiveness, which reads the entry through GetCode and posts it; the
 * reply arrives in finish_RequestEffectiveness. A positive result opens the success box there,
 * while anything else goes through RequestFail, which empties the entry and has FailText pick the
 * message for ShowBox. These steps share the entry box and check it for null, so a screen without
 * one sends nothing.
 */
#include "town/layerETCSerialCode.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "ui/DisplayText.h"
#include "ui/GdIMEEditBox.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"
#include "gx/ui/TextField.h"

namespace {

constexpr int kTitleText = 3555;
constexpr int kSuccessText = 3697;
constexpr int kButtonText = 205;

} // namespace

layerETCSerialCode* layerETCSerialCode::create() {
    return gx::initialised(new layerETCSerialCode());
}

bool layerETCSerialCode::init() {
    if (!ZRLayer::init())
        return false;
    // The frame sits at the game centre and is the parent of everything below, so the positions
    // that follow are offsets from that centre.
    m_pNodeFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "bg_004").c_str(), gx::Point(0, 0));
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeFrame, ZRUTIL::GetResDir(12, "nicon_039").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.serial.back");
    Defaults::MakeScale9Sprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "box 010").c_str(), gx::Size(482, 256),
                               gx::Point(0, 42), 0);
    Defaults::MakeScale9Sprite(m_pNodeFrame, ZRUTIL::GetResDir(19, "nbox_003").c_str(), gx::Size(307, 51),
                               gx::Point(-39.5f, 122.5f), 0);
    Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(19, "nbox_002").c_str(), gx::Point(123.5f, 108));
    Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "nc_sd2_2").c_str(), gx::Point(213, 98.5f));
    Defaults::MakeLabelTTF(m_pNodeFrame, 2593, {}, gx::Point(-35.5f, 122));
    Defaults::MakeLabelTTF(m_pNodeFrame, 2592, {.size = 36}, gx::Point(0, 44.5f));

    m_pEditBox = ZR_Default::MakeBox9IMEEditor(
        m_pNodeFrame, ZRUTIL::GetResDir(19, "nbox_001").c_str(), gx::Size(387, 53), gx::Point(0.5f, -23.5f),
        gx::Point(5, -10), "", gx::Size(387, 53), gx::TextHAlignment::Center, ZR_Default::s_FontName,
        static_cast<float>(ZR_Default::s_Font34), kCodeLimit);
    // This reference is what lets the destructor still call the box; it is given back by the
    // release there.
    GX_SAFE_RETAIN(m_pEditBox);

    m_pSendButton = ZR_Default::MakeScale9CButton(m_pNodeFrame, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                                  gx::Size(281, 94), 3032, gx::Point(0, -217), {.size = 32});
    if (m_pSendButton)
        m_pSendButton->setName("btn.serial.send");
    if (m_pSendButton)
        m_pSendButton->addHandler(this, GX_CONTROL(layerETCSerialCode::BtnSendSerialCode),
                                  gx::ControlEvent::TouchUpInside);
    return true;
}

layerETCSerialCode::~layerETCSerialCode() {
    if (m_pEditBox) {
        // The order matters: the box is disabled and detached while our reference still keeps it
        // alive, and that reference is dropped last.
        m_pEditBox->setEnabled(false);
        m_pEditBox->removeFromParent();
        m_pEditBox->release();
    }
}

std::string layerETCSerialCode::GetCode() const {
    // A missing box or text field reads as an empty code, which the caller treats as nothing to
    // send.
    if (!m_pEditBox || !m_pEditBox->getTextFieldTTF())
        return "";
    return m_pEditBox->getTextFieldTTF()->getString();
}

void layerETCSerialCode::BtnSendSerialCode(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    RequestEffectiveness();
}

void layerETCSerialCode::RequestEffectiveness() {
    const std::string code = GetCode();
    if (code.empty())
        return;
    SendRequest(kSerialPath, ZRFormBody().add("fm_serial_code", code),
                GX_CALLO(layerETCSerialCode::finish_RequestEffectiveness));
}

void layerETCSerialCode::finish_RequestEffectiveness(gx::Ref* sender) {
    // Its own boxes: each refusal has its text, no usable reply the default one.
    const ZRReply reply = TakeReplyAsIs(sender);
    // A reply without a readable result is passed on as -1, which no case of FailText lists, so it
    // ends in the default text.
    int result = -1;
    if (!reply.Read("result", result)) {
        RequestFail(-1);
        return;
    }
    // Zero counts as a refusal: it falls through to RequestFail like the negative codes.
    if (result > 0) {
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
            box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kTitleText).c_str(),
                      ZRUI::DisplayTextLF(kSuccessText).c_str(), ZRUI::DisplayText(kButtonText).c_str(),
                      nullptr);
        return;
    }
    RequestFail(result);
}

int layerETCSerialCode::FailText(int code) {
    // Two codes share a message: -6510000 and -6310000 both give 3695, while -6320000 gives 3696.
    // A code not listed is logged and gives text 0.
    switch (code) {
    case -6510000:
    case -6310000:
        return 3695;
    case -6320000:
        return 3696;
    case -6300000:
        return 3694;
    case -6290000:
        return 3693;
    default:
        gx::log("default");
        return 0;
    }
}

void layerETCSerialCode::RequestFail(int code) {
    if (m_pEditBox && m_pEditBox->getTextFieldTTF())
        m_pEditBox->getTextFieldTTF()->setString("");
    ShowBox(FailText(code));
}

void layerETCSerialCode::ShowBox(int textId) {
    // Without a message box nothing is shown, though RequestFail has already cleared the entry by
    // then.
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kTitleText).c_str(),
                  ZRUI::DisplayText(textId).c_str(), ZRUI::DisplayText(kButtonText).c_str(), nullptr);
}
