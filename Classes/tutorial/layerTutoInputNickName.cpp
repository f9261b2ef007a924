/*
 * Shows the nickname entry, filters its text and asks the server whether the name may be used.
 * Each insertion into the box runs CheckIMEFilter, which compares the text with what Clean leaves
 * of it and writes the cleaned text back when they differ. The driver reads the state through
 * isEmptyName, isFilter and getTextLength, then calls SendServerChangeNick; the answer arrives in
 * finish_SendServerChangeNick, which passes yes or no to NickNameChecked. The edit box is the one
 * store of the name until the server accepts it.
 */
#include "tutorial/layerTutoInputNickName.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "tutorial/TutoTypewriter.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdIMEEditBox.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TextField.h"

namespace {

// Text ids of the message box that tells the player characters were removed: its title, its
// message and its button.
constexpr int kBoxTitle = 3555;
constexpr int kFilteredText = 3560;
constexpr int kBoxButton = 3503;

// The characters a nickname may not hold: spaces and the printable ASCII
// characters that are neither letters nor digits.
bool Refused(unsigned char c) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
        return true;
    // Bytes from 0x80 up are let through, so the pieces of multi-byte UTF-8 characters are not
    // refused one by one and non-Latin names stay whole.
    return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') &&
           !(c >= 'a' && c <= 'z');
}

} // namespace

layerTutoInputNickName* layerTutoInputNickName::create() {
    return gx::initialised(new layerTutoInputNickName(), &layerTutoInputNickName::init);
}

bool layerTutoInputNickName::init() {
    if (!ZRLayer::init())
        return false;
    // The positions below are relative to this centred frame with y up: the OK button at (0, -298)
    // sits below the middle, the title bar at (0, 420) near the top.
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "bg_004").c_str(), gx::Point(0, 0));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "bar 006").c_str(), gx::Point(0, 420));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(19, "nicon_005").c_str(), gx::Point(0, 421.5f));
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box 010").c_str(), gx::Size(482, 256),
                               gx::Point(0, 42), 0);
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(19, "nbox_003").c_str(), gx::Size(307, 51),
                               gx::Point(-39.5f, 122.5f), 0);
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(19, "nbox_002").c_str(), gx::Point(123.5f, 108));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "nc_sd2_1").c_str(), gx::Point(213, 154.5f));
    Defaults::MakeLabelTTF(m_pFrame, 3011, ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font24),
                           gx::Color3B::white(), gx::Point(-35.5f, 122), 0x11, EFONT_EFF_NONE);
    Defaults::MakeLabelTTF(m_pFrame, 3012, ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font36),
                           gx::Color3B::white(), gx::Point(0, 44.5f), 0x11, EFONT_EFF_NONE);
    // The box gets the same limit that Clean applies, kNameLimit; the two should change together.
    m_pEditBox = ZR_Default::MakeBox9IMEEditor(
        m_pFrame, ZRUTIL::GetResDir(19, "nbox_001").c_str(), gx::Size(387, 53), gx::Point(0.5f, -23.5f),
        gx::Point(5, -10), "", gx::Size(387, 53), gx::TextHAlignment::Center, ZR_Default::s_FontName,
        static_cast<float>(ZR_Default::s_Font34), kNameLimit);
    if (m_pEditBox) {
        m_pEditBox->setName("field.nickname");
        // The extra reference keeps m_pEditBox valid until the destructor, which gives it back
        // after taking the box off its parent.
        m_pEditBox->retain();
        m_pEditBox->getTextFieldTTF()->setInsertCallback(this,
                                                         GX_CALL(layerTutoInputNickName::CheckIMEFilter));
    }
    m_pOKButton = ZR_Default::MakeScale9CButton(m_pFrame, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                                gx::Size(281, 94), 3032, gx::Point(0, -298),
                                                gx::Color3B::white(), ZR_Default::s_FontName,
                                                static_cast<float>(ZR_Default::s_Font32), EFONT_EFF_NONE);
    if (m_pOKButton)
        m_pOKButton->setName("btn.nickname.ok");
    return true;
}

layerTutoInputNickName::~layerTutoInputNickName() {
    if (m_pEditBox) {
        // The callback points at this object, so it is cleared before the box is disabled and
        // removed; nothing those steps set off in the field can then call into a half-destroyed
        // screen.
        if (gx::TextField* field = m_pEditBox->getTextFieldTTF())
            field->setInsertCallback(nullptr, nullptr);
        m_pEditBox->setEnabled(false);
        m_pEditBox->removeFromParent();
        m_pEditBox->release();
    }
}

std::string layerTutoInputNickName::GetName() const {
    // Without a box or field the name counts as empty, so isEmptyName is true then and callers
    // need no null check of their own.
    if (!m_pEditBox || !m_pEditBox->getTextFieldTTF())
        return "";
    return m_pEditBox->getTextFieldTTF()->getString();
}

void layerTutoInputNickName::SetName(const std::string& name) {
    if (m_pEditBox && m_pEditBox->getTextFieldTTF())
        m_pEditBox->getTextFieldTTF()->setString(name);
}

bool layerTutoInputNickName::isEmptyName() const {
    return GetName().empty();
}

bool layerTutoInputNickName::isFilter() const {
    const std::string name = GetName();
    // With no local database open the answer is false, the same as for a word that is not in the
    // table.
    return g_pDataDB && g_pDataDB->FindSlang(name.c_str());
}

int layerTutoInputNickName::getTextLength() const {
    return static_cast<int>(TutoTypewriter::CharacterCount(GetName()));
}

std::string layerTutoInputNickName::Clean(const std::string& text) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Refused bytes are skipped before the count, so they use up none of the limit: "ab cd!"
        // becomes "abcd" and counts as 4.
        if (Refused(c))
            continue;
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Counting just
        // the others counts characters, so a three-byte character adds 1, not 3.
        const bool lead = (c & 0xC0) != 0x80;
        // The loop stops at the first byte of the twelfth character, before it is copied, so the
        // result is never cut in the middle of a character.
        if (lead && ++characters > static_cast<size_t>(kNameLimit))
            break;
        out += text[i];
    }
    return out;
}

void layerTutoInputNickName::CheckIMEFilter() {
    const std::string name = GetName();
    const std::string clean = Clean(name);
    // This also ends the matter if writing the text back runs the filter again: cleaning an
    // already clean text changes nothing, so no second box opens.
    if (clean == name)
        return;
    SetName(clean);
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kBoxTitle).c_str(),
                  ZRUI::DisplayText(kFilteredText).c_str(), ZRUI::DisplayText(kBoxButton).c_str(), nullptr);
}

bool layerTutoInputNickName::SendServerChangeNick() {
    // One check at a time: a second tap on OK while an answer is awaited sends nothing and gets
    // false.
    if (IsRequesting())
        return false;
    ZRFormBody body;
    // The name travels with the player's key from the local user data, and the finish callback is
    // bound to this same request.
    body.add("fm_nick", GetName()).add("fm_playerkey", ZRGameData::GetInst()->m_UserLocal.user_udid);
    return SendRequest(kNickCheckPath, body, GX_CALLO(layerTutoInputNickName::finish_SendServerChangeNick));
}

void layerTutoInputNickName::finish_SendServerChangeNick(gx::Ref* sender) {
    // A result of 1 or more is the server's yes; anything else has shown its box.
    const ZRReply reply = TakeReply(sender);
    // The nickname is stored before the driver hears of the result, so a step that the driver
    // starts from NickNameChecked already finds it in the game data. A refusal or a failed request
    // leaves the stored name alone.
    if (reply)
        ZRGameData::GetInst()->m_UserLocal.user_nick = GetName();
    // The driver is told in both cases; without the call on failure it would not learn that the
    // check is over.
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NickNameChecked(static_cast<bool>(reply));
}
