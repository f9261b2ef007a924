#pragma once
// The modal message box of the battle, PvP and arena screens: a dim sheet,
// a window with a title, a message and a sub-message, and the buttons of its
// type. It swallows every touch (priority 0); its buttons take touches at
// priority -1. No and OK run the handler bound to them and close the box: it
// hides at once and leaves its parent in the same frame's action stage. Yes
// only runs its handler. The buttons are named btn.battlebox.yes, .no and .ok.
//
// Owned by its parent (the caller adds it); owns its nodes as children.
// Main thread only.

#include "gx/core/Color.h"
#include "gx/core/Point.h"
#include "gx/core/Selectors.h"
#include "gx/scene/Layer.h"

class ShadowLabel;

namespace gx {
class ControlButton;
}

enum BattleMsgBoxType : int {
    BattleMsgBoxType_YesNo = 0,
    BattleMsgBoxType_OK = 1,
    // The OK box with the network error's title and message.
    BattleMsgBoxType_NetworkError = 2,
};

class BattleMsgBoxLayer : public gx::Layer {
public:
    static constexpr int kButtonPriority = -1;

    // Autoreleased; centred in the window when `centre`, else at the parent's origin.
    static BattleMsgBoxLayer* create(BattleMsgBoxType type, bool centre);

    // A null text changes nothing.
    void SetTitleWithColor(const char* text, const gx::Color3B& colour);
    void SetMessageWithColor(const char* text, const gx::Color3B& colour);
    // With a text the message moves up to make room (y 40); without, to y 15.
    void SetSubMessageWithColor(const char* text, const gx::Color3B& colour);
    // The three in white.
    void SetTitleAndMessage(const char* title, const char* message, const char* sub);

    // On touch-up-inside (32); the box's buttons only.
    void SetYesButtonHandler(gx::Ref* target, gx::ControlFn selector);
    void SetNoButtonHandler(gx::Ref* target, gx::ControlFn selector);
    void SetOKButtonHandler(gx::Ref* target, gx::ControlFn selector);

    void SetPosition(const gx::Point& point) { setPosition(point); }
    void SetCenter();

    BattleMsgBoxType GetType() const { return m_eType; }
    ShadowLabel* GetTitleLabel() const { return m_pTitle; }
    ShadowLabel* GetMessageLabel() const { return m_pMessage; }
    ShadowLabel* GetSubMessageLabel() const { return m_pSubMessage; }
    gx::ControlButton* GetYesButton() const { return m_pYesButton; }
    gx::ControlButton* GetNoButton() const { return m_pNoButton; }
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }

    bool onTouchBegan(gx::Touch* touch) override;

protected:
    BattleMsgBoxLayer() = default;
    bool initWith(BattleMsgBoxType type, bool centre);

private:
    void InitCommon();
    void InitButtons();
    void BtnClose(gx::Ref* sender, unsigned controlEvent);
    void RemoveBox();

    BattleMsgBoxType m_eType = BattleMsgBoxType_OK;
    ShadowLabel* m_pTitle = nullptr;      // child
    ShadowLabel* m_pMessage = nullptr;    // child
    ShadowLabel* m_pSubMessage = nullptr; // child
    gx::ControlButton* m_pYesButton = nullptr;
    gx::ControlButton* m_pNoButton = nullptr;
    gx::ControlButton* m_pOKButton = nullptr;
};
