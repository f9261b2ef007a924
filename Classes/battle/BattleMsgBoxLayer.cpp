/*
 * Assembles a message box around its own origin and wires its buttons. Creation lays out the
 * sheet, the window and three empty labels, then adds the buttons that the type asks for; the text
 * setters and handler setters work on those nodes afterwards and do nothing when the node is not
 * there. Closing takes two steps: BtnClose hides the box and turns its touches off within the
 * button's dispatch, and RemoveBox takes it from its parent later, from an action.
 */
#include "battle/BattleMsgBoxLayer.h"

#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

namespace {

constexpr int kTextOK = 3503;
constexpr int kTextYes = 3504;
constexpr int kTextNo = 3505;
constexpr int kTextNetworkTitle = 3557;
constexpr int kTextNetworkMessage = 3665;
const gx::Size kButtonSize(120, 50);

} // namespace

BattleMsgBoxLayer* BattleMsgBoxLayer::create(BattleMsgBoxType type, bool centre) {
    return gx::initialised(new BattleMsgBoxLayer(), &BattleMsgBoxLayer::initWith, type, centre);
}

bool BattleMsgBoxLayer::initWith(BattleMsgBoxType type, bool centre) {
    if (!gx::Layer::init())
        return false;
    m_eType = type;
    // The layer's origin is the box's centre.
    setContentSize(gx::Size(0, 0));
    if (centre)
        SetCenter();
    setTouchEnabled(true);
    // InitCommon must run before InitButtons: the network error type writes its title and message
    // there, and without the labels the setters would return and the text would be lost.
    InitCommon();
    InitButtons();
    return true;
}

void BattleMsgBoxLayer::InitCommon() {
    using ZRUI::CommonImage;
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // The sheet has the size of the window but sits on the box's centre, so it covers the whole
    // screen when the box is centred. It is made first so that the other parts lie over it.
    Defaults::MakeSprite(this, CommonImage("32x32_b").c_str(), gx::Point(0, 0), win);
    gx::Scale9Sprite* window = Defaults::MakeScale9Sprite(this, CommonImage("popup_002").c_str(),
                                                          gx::Size(480, 350), gx::Point(0, 0), 0);
    if (window)
        window->setCapInsets(gx::Rect(27, 25, 10, 10));
    Defaults::MakeSprite(this, CommonImage("popup_005").c_str(), gx::Point(-100, 140));
    Defaults::MakeSprite(this, CommonImage("popup_006").c_str(), gx::Point(100, 140));
    Defaults::MakeScale9Sprite(this, CommonImage("popup_001").c_str(), gx::Size(430, 200), gx::Point(0, 10),
                               0);

    const gx::Color3B white = gx::Color3B::white();
    // The labels start empty and are filled by the setters. They are added at z 1 below, over the
    // window parts.
    m_pTitle = ShadowLabel::Create("", static_cast<float>(ZR_Default::s_Font36), gx::Point(0, 142), white);
    m_pMessage = ShadowLabel::Create("", static_cast<float>(ZR_Default::s_Font26), gx::Point(0, 15), white);
    m_pSubMessage =
        ShadowLabel::Create("", static_cast<float>(ZR_Default::s_Font24), gx::Point(0, -30), white);
    // The message is the one label given a width: its text wraps at 420, just inside the 430 wide
    // panel behind it. The height of 0 sets no limit to the lines.
    if (m_pMessage)
        m_pMessage->setDimensionsAndAlignment(gx::Size(420, 0), gx::TextHAlignment::Center,
                                              gx::TextVAlignment::Center);
    for (ShadowLabel* label : {m_pTitle, m_pMessage, m_pSubMessage}) {
        if (label)
            addChild(label, 1);
    }
}

void BattleMsgBoxLayer::InitButtons() {
    const int size = 28;
    // Returns null when the button could not be made. The member then stays null, and the handler
    // setters check for that.
    auto makeButton = [&](const char* image, int textId, const gx::Point& at, const char* name) {
        gx::ControlButton* button = ZRUI::MakeBoxButton(this, image, kButtonSize, textId, at, size);
        if (button) {
            // The layer itself claims any touch at priority 0, so its buttons need the lower
            // number to be asked first.
            button->setTouchPriority(kButtonPriority);
            button->setName(name);
        }
        return button;
    };
    switch (m_eType) {
    case BattleMsgBoxType_YesNo:
        // Yes gets no handler of the box's own, so the box stays up after a tap until the caller's
        // handler or other code removes it. The two buttons are 120 wide with centres 170 apart,
        // which leaves a gap of 50.
        m_pYesButton = makeButton("popup_004", kTextYes, gx::Point(85, -127), "btn.battlebox.yes");
        m_pNoButton = makeButton("popup_003", kTextNo, gx::Point(-85, -127), "btn.battlebox.no");
        if (m_pNoButton)
            m_pNoButton->addHandler(this, GX_CONTROL(BattleMsgBoxLayer::BtnClose),
                                    gx::ControlEvent::TouchUpInside);
        break;
    case BattleMsgBoxType_OK:
    case BattleMsgBoxType_NetworkError:
        m_pOKButton = makeButton("popup_004", kTextOK, gx::Point(0, -127), "btn.battlebox.ok");
        if (m_pOKButton)
            m_pOKButton->addHandler(this, GX_CONTROL(BattleMsgBoxLayer::BtnClose),
                                    gx::ControlEvent::TouchUpInside);
        if (m_eType == BattleMsgBoxType_NetworkError) {
            // These are start values; a caller may still replace them through the setters.
            SetTitleWithColor(ZRUI::DisplayText(kTextNetworkTitle).c_str(), gx::Color3B(255, 255, 0));
            SetMessageWithColor(ZRUI::DisplayText(kTextNetworkMessage).c_str(), gx::Color3B::white());
        }
        break;
    // A type outside the enum gives a box without buttons, which nothing in this class would
    // close.
    default:
        break;
    }
}

void BattleMsgBoxLayer::SetTitleWithColor(const char* text, const gx::Color3B& colour) {
    if (!text || !m_pTitle)
        return;
    m_pTitle->setString(text);
    m_pTitle->setColor(colour);
}

void BattleMsgBoxLayer::SetMessageWithColor(const char* text, const gx::Color3B& colour) {
    if (!text || !m_pMessage)
        return;
    m_pMessage->setString(text);
    m_pMessage->setColor(colour);
}

// Moves the message to keep the two texts apart: the sub-message stays at y -30 while the message
// goes from 15 to 40, which widens the distance from 45 to 70. A null text brings the message back
// to 15.
void BattleMsgBoxLayer::SetSubMessageWithColor(const char* text, const gx::Color3B& colour) {
    if (!m_pMessage || !m_pSubMessage)
        return;
    if (!text) {
        m_pMessage->setPositionY(15);
        return;
    }
    m_pSubMessage->setString(text);
    m_pSubMessage->setColor(colour);
    m_pMessage->setPositionY(40);
}

void BattleMsgBoxLayer::SetTitleAndMessage(const char* title, const char* message, const char* sub) {
    const gx::Color3B white = gx::Color3B::white();
    SetTitleWithColor(title, white);
    SetMessageWithColor(message, white);
    SetSubMessageWithColor(sub, white);
}

// Ignored on a box whose type has no such button, so callers need not check the type first.
void BattleMsgBoxLayer::SetYesButtonHandler(gx::Ref* target, gx::ControlFn selector) {
    if (m_pYesButton && selector)
        m_pYesButton->addHandler(target, selector, gx::ControlEvent::TouchUpInside);
}

// Adds to the handlers and does not replace BtnClose, which InitButtons bound earlier. The box is
// therefore already hidden when the caller's handler runs.
void BattleMsgBoxLayer::SetNoButtonHandler(gx::Ref* target, gx::ControlFn selector) {
    if (m_pNoButton && selector)
        m_pNoButton->addHandler(target, selector, gx::ControlEvent::TouchUpInside);
}

void BattleMsgBoxLayer::SetOKButtonHandler(gx::Ref* target, gx::ControlFn selector) {
    if (m_pOKButton && selector)
        m_pOKButton->addHandler(target, selector, gx::ControlEvent::TouchUpInside);
}

// Half the window size, so a 960 by 640 window gives (480, 320). The result is the middle of the
// screen only under a parent that sits at the window's origin unscaled.
void BattleMsgBoxLayer::SetCenter() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    setPosition(gx::Point(win.width / 2, win.height / 2));
}

bool BattleMsgBoxLayer::onTouchBegan(gx::Touch*) {
    return true;
}

void BattleMsgBoxLayer::BtnClose(gx::Ref*, unsigned) {
    // A button that leaves the scene ends its dispatch, so the caller's
    // handler bound after this one would never run: hide now, leave in this
    // frame's action stage.
    setVisible(false);
    // Without this the hidden box would go on taking touches until its action runs.
    setTouchEnabled(false);
    runAction(gx::CallFunc::create(this, GX_CALL(BattleMsgBoxLayer::RemoveBox)));
}

void BattleMsgBoxLayer::RemoveBox() {
    // This may drop the last reference to the box, so nothing may use its members after it.
    removeFromParent();
}
