/*
 * Shows four on/off settings and, for a guest, a button for changing the account. init builds the
 * switches and then sets their pictures from the stored user data. Each switch handler goes the
 * same way: PressedState tells which side was pressed, a press on the side already chosen ends
 * there, and otherwise the new value is stored in the game data, drawn and written to the local
 * database. Music is also switched at once, and the push setting is sent to the server as well.
 * The account change goes through a question box first.
 */
#include "town/layerEtcOptionKaKao.h"

#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "platform/FacebookInterface.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <iterator>
#include <string>

namespace {

constexpr float kLabelX = -53;
// The two sides meet without overlapping: with a width of 119 the on side ends at 61.5 + 59.5 =
// 121, and the off side begins at 180.5 - 59.5 = 121.
constexpr float kOnX = 61.5f;
constexpr float kOffX = 180.5f;
const gx::Size kSwitchSize(119, 68);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

void SetImage(gx::Sprite* sprite, const char* name) {
    if (!sprite)
        return;
    const std::string path = Common(name);
    // When the picture cannot be loaded, the sprite keeps the one it has and the miss is only
    // logged.
    if (gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(path))
        sprite->setTexture(texture);
    else
        gx::log("layerEtcOptionKaKao: %s missing", path.c_str());
}

} // namespace

layerEtcOptionKaKao* layerEtcOptionKaKao::create() {
    return gx::initialised(new layerEtcOptionKaKao());
}

bool layerEtcOptionKaKao::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(this, Common("bg_001").c_str(), centre);
    m_pNodeFrame = Defaults::MakeNodeFrame(this, centre);
    m_pNodeFrameTop = Defaults::MakeNodeFrame(this, centre);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeFrameTop, ZRUTIL::GetResDir(12, "icon_097").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.option.back");
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("box_017").c_str(), gx::Size(540, 389),
                               gx::Point(0, 70.5f), 0);

    // The switches must be made before the setSwitchButton calls below, which change the pictures
    // of sprites created here.
    MakeSwitch(m_pNodeFrame, ESWITCH_KIND_BGM, 2510, 225, GX_CONTROL(layerEtcOptionKaKao::BtnBGM));
    MakeSwitch(m_pNodeFrame, ESWITCH_KIND_EFFECT, 2536, 123, GX_CONTROL(layerEtcOptionKaKao::BtnEffect));
    MakeSwitch(m_pNodeFrame, ESWITCH_KIND_PUSH, 2512, 23, GX_CONTROL(layerEtcOptionKaKao::BtnAlram));
    MakeSwitch(m_pNodeFrame, ESWITCH_KIND_VOICE, 2688, -77, GX_CONTROL(layerEtcOptionKaKao::BtnVoiceSwtich));

    ZRGameData* data = ZRGameData::GetInst();
    const USERLOCAL_DATA& user = data->m_UserLocal;
    setSwitchButton(ESWITCH_KIND_BGM, user.user_bgm);
    setSwitchButton(ESWITCH_KIND_EFFECT, user.user_effect);
    setSwitchButton(ESWITCH_KIND_PUSH, user.user_push);
    // The voice setting is stored as a number, and only 1 shows as on; a stored 2, for instance,
    // shows as off.
    setSwitchButton(ESWITCH_KIND_VOICE, user.user_voiceonoff == 1);

    // The account button exists only for guests; for everyone else no button is made.
    if (data->m_nGuest == 1) {
        m_pKTIDButton = ZR_Default::MakeScale9CButton(
            m_pNodeFrame, ZRUTIL::GetResDir(13, "ktbtn_004").c_str(), gx::Size(442, 74), 970,
            gx::Point(1, -233), {.size = 36, .colour = gx::Color3B::black()});
        if (m_pKTIDButton)
            m_pKTIDButton->setName("btn.option.accountid");
        if (m_pKTIDButton)
            m_pKTIDButton->addHandler(this, GX_CONTROL(layerEtcOptionKaKao::BtnKTIDChange),
                                      gx::ControlEvent::TouchUpInside);
    }
    return true;
}

void layerEtcOptionKaKao::MakeSwitch(gx::Node* frame, ESWITCH_KIND kind, int textId, float y,
                                     gx::ControlFn handler) {
    Defaults::MakeLabelTTF(frame, textId, {.font = EFONT_ROLE_BOX, .size = 30, .alignment = 0x12},
                           gx::Point(kLabelX, y));
    // The two arrays count in opposite directions: buttons go by tag, with 0 for off on the right
    // and 1 for on at the left, while halves go by place, with 0 at the left and 1 on the right.
    // The buttons take the touches, and the sprites drawn at the same positions show the state.
    Switch& sw = m_Switch[kind];
    const float x[2] = {kOffX, kOnX}; // by tag
    for (int tag = 0; tag < 2; ++tag) {
        gx::ControlButton* button =
            ZR_Default::MakeIconButton(frame, gx::Rect(0, 0, 1, 1), kSwitchSize, gx::Point(x[tag], y));
        if (!button)
            continue;
        // PressedState reads this tag back to learn which side was pressed, so the values 0 and 1
        // must stay.
        button->setTag(tag);
        static const char* const kKinds[] = {"bgm", "effect", "push", "", "voice"}; // by kind
        // The bounds check keeps a kind beyond the table from reading past its end; such a switch
        // still works, but its buttons have no name.
        if (kind >= 0 && kind < static_cast<int>(std::size(kKinds)) && *kKinds[kind])
            button->setName(std::string("btn.option.") + kKinds[kind] + (tag ? ".on" : ".off"));
        button->addHandler(this, handler, gx::ControlEvent::TouchDown);
        sw.buttons[tag] = button;
    }
    sw.halves[0] = Defaults::MakeSprite(frame, Common("icon_056").c_str(), gx::Point(kOnX, y));
    sw.halves[1] = Defaults::MakeSprite(frame, Common("icon_057").c_str(), gx::Point(kOffX, y));
}

gx::ControlButton* layerEtcOptionKaKao::GetSwitchButton(ESWITCH_KIND kind, bool on) const {
    // HasSwitch is asked before the array is indexed, so a kind without a switch gives null.
    return HasSwitch(kind) ? m_Switch[kind].buttons[on ? 1 : 0] : nullptr;
}

gx::Sprite* layerEtcOptionKaKao::GetSwitchImage(ESWITCH_KIND kind, bool left) const {
    return HasSwitch(kind) ? m_Switch[kind].halves[left ? 0 : 1] : nullptr;
}

void layerEtcOptionKaKao::setSwitchButton(ESWITCH_KIND kind, bool on) {
    if (!HasSwitch(kind))
        return;
    // Both halves change together: 056 with 057 is the on picture, 055 with 058 the off one.
    // MakeSwitch starts with the on pair.
    SetImage(m_Switch[kind].halves[0], on ? "icon_056" : "icon_055");
    SetImage(m_Switch[kind].halves[1], on ? "icon_057" : "icon_058");
}

void layerEtcOptionKaKao::SaveUserDB() {
    // Writes the whole user record, not just the changed field. If that fails, the new value still
    // holds in memory and on the screen.
    if (!g_pUserDB || !g_pUserDB->UpdateUser(ZRGameData::GetInst()->m_UserLocal))
        gx::log("layerEtcOptionKaKao: the settings row could not be written");
}

// --- the switches -----------------------------------------------------------

bool layerEtcOptionKaKao::PressedState(gx::Ref* sender, bool& on) {
    // Played before the sender is checked, so a press on the side already chosen sounds too.
    SoundEffect::Player().PlaySE(0, false);
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button)
        return false;
    on = button->getTag() == 1;
    return true;
}

void layerEtcOptionKaKao::BtnBGM(gx::Ref* sender, unsigned) {
    bool on = false;
    USERLOCAL_DATA& user = ZRGameData::GetInst()->m_UserLocal;
    // PressedState has to come first: it fills in the side that the comparison after it uses. The
    // other handlers rely on the same order.
    if (!PressedState(sender, on) || user.user_bgm == on)
        return;
    user.user_bgm = on;
    if (on)
        SoundBgm::Player().OnBgm();
    else
        SoundBgm::Player().OffBgm();
    setSwitchButton(ESWITCH_KIND_BGM, on);
    SaveUserDB();
}

void layerEtcOptionKaKao::BtnEffect(gx::Ref* sender, unsigned) {
    bool on = false;
    USERLOCAL_DATA& user = ZRGameData::GetInst()->m_UserLocal;
    if (!PressedState(sender, on) || user.user_effect == on)
        return;
    // The press sound has already been requested by the time this value changes.
    user.user_effect = on;
    setSwitchButton(ESWITCH_KIND_EFFECT, on);
    SaveUserDB();
}

void layerEtcOptionKaKao::BtnVoiceSwtich(gx::Ref* sender, unsigned) {
    bool on = false;
    USERLOCAL_DATA& user = ZRGameData::GetInst()->m_UserLocal;
    // Compared as stored: any other value than 0 or 1 is set to the one asked for.
    if (!PressedState(sender, on) || user.user_voiceonoff == (on ? 1 : 0))
        return;
    user.user_voiceonoff = on ? 1 : 0;
    setSwitchButton(ESWITCH_KIND_VOICE, on);
    SaveUserDB();
}

void layerEtcOptionKaKao::BtnAlram(gx::Ref* sender, unsigned) {
    bool on = false;
    USERLOCAL_DATA& user = ZRGameData::GetInst()->m_UserLocal;
    // Stopping on an unchanged value also keeps repeated presses from sending the same setting to
    // the server again.
    if (!PressedState(sender, on) || user.user_push == on)
        return;
    user.user_push = on;
    setSwitchButton(ESWITCH_KIND_PUSH, on);
    // Saved before the request goes out, so the local choice does not depend on the server's
    // answer.
    SaveUserDB();
    SendPushSetting(on);
}

// --- the push setting -------------------------------------------------------

void layerEtcOptionKaKao::SendPushSetting(bool on) {
    SendRequest(kPushPath, ZRFormBody().add("fm_flag", on ? "Y" : "N"),
                GX_CALLO(layerEtcOptionKaKao::finish_Request));
}

void layerEtcOptionKaKao::finish_Request(gx::Ref* sender) {
    // The answer is only logged; a refusal does not turn the switch or the stored value back.
    if (const ZRReply reply = TakeReply(sender))
        gx::log("layerEtcOptionKaKao: push setting: %s", reply.Text("result_msg").c_str());
}

// --- the account change -----------------------------------------------------

void layerEtcOptionKaKao::BtnKTIDChange(gx::Ref*, unsigned) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(3556).c_str(), ZRUI::DisplayTextLF(3728).c_str(),
              ZRUI::DisplayText(3729).c_str(), ZRUI::DisplayText(3505).c_str());
    // The button press only asks; the account change itself starts in the handler bound here.
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerEtcOptionKaKao::MsgBoxKTIDChange));
}

void layerEtcOptionKaKao::MsgBoxKTIDChange(gx::Ref*, unsigned) {
    FacebookInterface::AccountChange(this);
}
