#pragma once
// The options screen of the ETC menu: four on/off switches (music, sound
// effects, push notices, voices) and, for a player on a guest key, the button
// that links the account to Facebook. A switch change is stored at once in
// the settings row (ZRGameData::m_UserLocal through ZRSQLite::UpdateUser) and
// takes effect on the players; the push switch is also sent to the game
// server ("/store/push/Push_Setting.php"), and a failure there shows the
// standard box without taking the stored value back.
//
// Each switch is two invisible buttons over the two halves of its picture:
// the left one (tag 1) switches on, the right one (tag 0) off.
//
// Ownership: a child of the ETC menu, which binds the back button
// (GetBackButton) and takes the screen away; owns its nodes as children.
// A push request still out when the screen leaves takes its waiting layer
// with it and its reply reaches nobody; the account-change box forgets the
// screen then (ZRLayer); the Facebook flow holds the screen by a weak link.
// Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Sprite;
} // namespace gx

class layerEtcOptionKaKao : public ZRLayer {
public:
    enum ESWITCH_KIND : int {
        ESWITCH_KIND_BGM = 0,
        ESWITCH_KIND_EFFECT = 1,
        ESWITCH_KIND_PUSH = 2,
        ESWITCH_KIND_VOICE = 4,
    };
    static constexpr int kSwitchSlots = 5;
    static constexpr const char* kPushPath = "/store/push/Push_Setting.php";

    // Autoreleased and initialised; null when it cannot be made.
    static layerEtcOptionKaKao* create();
    bool init() override;

    // Shows the state on the switch's two halves.
    void setSwitchButton(ESWITCH_KIND kind, bool on);
    // Writes m_UserLocal to the user database (a failure is logged).
    void SaveUserDB();

    // The switches (touch-down); the sender's tag is the state asked for.
    void BtnBGM(gx::Ref* sender, unsigned controlEvent);
    void BtnEffect(gx::Ref* sender, unsigned controlEvent);
    void BtnAlram(gx::Ref* sender, unsigned controlEvent);
    void BtnVoiceSwtich(gx::Ref* sender, unsigned controlEvent);
    // The account-change button: the confirmation box.
    void BtnKTIDChange(gx::Ref* sender, unsigned controlEvent);
    // The box's first button: the Facebook account link.
    void MsgBoxKTIDChange(gx::Ref* sender, unsigned controlEvent);
    // The push setting's reply.
    void finish_Request(gx::Ref* sender);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    // The switch's button for a state (tag 1 on, 0 off); null for a kind
    // without a switch.
    gx::ControlButton* GetSwitchButton(ESWITCH_KIND kind, bool on) const;
    // The switch's left or right half.
    gx::Sprite* GetSwitchImage(ESWITCH_KIND kind, bool left) const;
    // Null unless the player is on a guest key.
    gx::ControlButton* GetKTIDButton() const { return m_pKTIDButton; }

protected:
    layerEtcOptionKaKao() = default;

private:
    struct Switch {
        gx::ControlButton* buttons[2] = {nullptr, nullptr}; // by tag: [0] off, [1] on
        gx::Sprite* halves[2] = {nullptr, nullptr};         // [0] left, [1] right
    };
    static bool HasSwitch(int kind) { return kind >= 0 && kind < kSwitchSlots && kind != 3; }
    void MakeSwitch(gx::Node* frame, ESWITCH_KIND kind, int textId, float y, gx::ControlFn handler);
    // Plays the click and reads the state asked for; false when the sender has no tag to read.
    static bool PressedState(gx::Ref* sender, bool& on);
    void SendPushSetting(bool on);

    gx::Node* m_pNodeFrame = nullptr;
    gx::Node* m_pNodeFrameTop = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    Switch m_Switch[kSwitchSlots];
    gx::ControlButton* m_pKTIDButton = nullptr;
};
