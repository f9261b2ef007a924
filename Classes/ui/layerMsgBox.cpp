/*
 * Runs the text box and fits its size to what it says. Both Init forms share BeginInit, which
 * revives a box that is closing or hidden, resets its buttons and stores the type; then they set
 * texts and captions and end with UpdateSize, which measures the labels and places everything
 * again. The stored type decides later which buttons show, where they stand, and whether
 * VisibleAction(false) plays the closing animation or hides the box at once. Both ways of closing
 * end in RemoveBox.
 */
#include "ui/layerMsgBox.h"

#include "RVP.h"
#include "ui/BoxLabels.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

layerMsgBox* layerMsgBox::s_playerMsgBox = nullptr;

namespace {

constexpr float kButtonWidth = 100;
constexpr float kButtonHeight = 50;

float Width(const gx::Node* node) {
    return node ? node->getContentSize().width : 0;
}
float Height(const gx::Node* node) {
    return node ? node->getContentSize().height : 0;
}
bool IsEmpty(const gx::Label* label) {
    return !label || label->getString().empty();
}
float CaptionWidth(const gx::ControlButton* button) {
    const gx::Label* title = button ? button->getTitleLabelForState(gx::ControlState::Normal) : nullptr;
    return Width(title);
}

} // namespace

layerMsgBox* layerMsgBox::create() {
    return gx::initialised(new layerMsgBox(), &layerMsgBox::init);
}

layerMsgBox* layerMsgBox::sharedlayerMsgBox() {
    return Shared(s_playerMsgBox, &layerMsgBox::create, kSceneZOrder, "sharedlayerMsgBox");
}

layerMsgBox::~layerMsgBox() {
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}

bool layerMsgBox::init() {
    if (!layerPopup::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();

    ZRUI::MakeBackdrop(this);
    m_pFrameNode = Defaults::MakeNodeFrame(this, centre, 100);
    layerPopup::Init(centre);

    using ZRUI::CommonImage;
    m_pOuterFrame = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_002").c_str(),
                                               gx::Size(kMinWidth, kMinHeight), gx::Point(0, 0), 0);
    m_pInnerPanel = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_001").c_str(),
                                               gx::Size(280, 200), gx::Point(0, 0), 0);
    m_pLeftOrnament = Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_005").c_str(), gx::Point(0, 0));
    m_pRightOrnament = Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_006").c_str(), gx::Point(0, 0));
    // The shadow is a second label with the same text, 2 to the right of the title and 2 below it.
    // Text and place of both must be changed together.
    m_pTitleShadowLabel = Defaults::MakeLabelTTF(
        m_pFrameNode, "", {.colour = gx::Color3B::black(), .alignment = 0x21}, gx::Point(2, 98));
    m_pTitleLabel = Defaults::MakeLabelTTF(m_pFrameNode, "", {.alignment = 0x21}, gx::Point(0, 100));
    m_pTextLabel =
        Defaults::MakeLabelTTF(m_pFrameNode, "", {.alignment = 0x21}, gx::Point(0, 0), gx::Size(400, 0));
    m_pNoteLabel =
        Defaults::MakeLabelTTF(m_pFrameNode, "", {.alignment = 0x21}, gx::Point(0, -100), gx::Size(400, 0));
    m_pButton1 = ZRUI::MakeBoxButton(m_pFrameNode, "popup_004", gx::Size(kButtonWidth, kButtonHeight), 1,
                                     gx::Point(100, -150), 28);
    if (m_pButton1)
        m_pButton1->setName("btn.msgbox.yes");
    m_pButton2 = ZRUI::MakeBoxButton(m_pFrameNode, "popup_003", gx::Size(kButtonWidth, kButtonHeight), 1,
                                     gx::Point(-100, -150), 28);
    if (m_pButton2)
        m_pButton2->setName("btn.msgbox.no");
    return true;
}

void layerMsgBox::BeginInit(int type) {
    if (!isVisible()) {
        setVisible(true);
        EnableBlock(true);
    }
    // Cancels a closing animation, and with it the removal at its end.
    ZRUI::StopBox(m_pFrameNode, m_pOuterFrame);
    // Every event, not only touch-down: a handler that an earlier caller
    // bound to another event must not run on the new box's buttons.
    for (gx::ControlButton* button : {m_pButton1, m_pButton2}) {
        if (!button)
            continue;
        button->removeHandlers(gx::ControlEvent::All);
        button->addHandler(this, GX_CONTROL(layerMsgBox::BtnClickRequestTouchInsideUp),
                           gx::ControlEvent::TouchDown);
    }
    // Opening does not look at m_eType, so the type may be stored after it; it must be stored
    // before UpdateSize and the next close read it.
    VisibleAction(true);
    m_eType = static_cast<ELAYER_MSG_BOX_TYPE>(type);
}

void layerMsgBox::Init(int type, const char* title, const char* text, const char* button1,
                       const char* button2) {
    BeginInit(type);
    // An old note would still count in UpdateSize, which would show it again and make the box
    // taller. A hidden note needs no clearing, since UpdateSize hides the label only when its text
    // is empty.
    if (m_pNoteLabel && m_pNoteLabel->isVisible()) {
        m_pNoteLabel->setString("");
        m_pNoteLabel->setVisible(false);
    }
    ZRUI::SetCaption(m_pButton1, button1);
    if (button2)
        ZRUI::SetCaption(m_pButton2, button2);
    ZRUI::SetLabel(m_pTitleLabel, title);
    ZRUI::SetLabel(m_pTitleShadowLabel, title);
    ZRUI::SetLabel(m_pTextLabel, text);
    // Last, because it measures the texts and captions set above.
    UpdateSize();
}

// The number of arguments picks the form: the fourth is button1 in the form without a note, but
// the note here.
void layerMsgBox::Init(int type, const char* title, const char* text, const char* note, const char* button1,
                       const char* button2) {
    BeginInit(type);
    ZRUI::Show(m_pNoteLabel, true);
    if (type == ELAYER_MSG_BOX_TYPE_OK) {
        ZRUI::Show(m_pButton2, false);
        ZRUI::SetCaption(m_pButton1, button1);
    } else if (type == ELAYER_MSG_BOX_TYPE_YESNO || type == ELAYER_MSG_BOX_TYPE_YESNO_NOW) {
        ZRUI::Show(m_pButton2, true);
        ZRUI::SetCaption(m_pButton1, button1);
        ZRUI::SetCaption(m_pButton2, button2);
    }
    ZRUI::SetLabel(m_pTitleLabel, title);
    ZRUI::SetLabel(m_pTitleShadowLabel, title);
    ZRUI::SetLabel(m_pTextLabel, text);
    ZRUI::SetLabel(m_pNoteLabel, note);
    UpdateSize();
}

void layerMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler) {
    if (m_pButton1 && handler)
        m_pButton1->addHandler(target, handler, events);
}

void layerMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler1, gx::ControlFn handler2) {
    if (m_pButton1 && handler1)
        m_pButton1->addHandler(target, handler1, events);
    if (m_pButton2 && handler2)
        m_pButton2->addHandler(target, handler2, events);
}

void layerMsgBox::SetColor(int kind, const gx::Color3B& colour) {
    gx::Label* label = kind == ELAYER_MSG_BOX_TEXT_TITLE  ? m_pTitleLabel
                       : kind == ELAYER_MSG_BOX_TEXT_TEXT ? m_pTextLabel
                       : kind == ELAYER_MSG_BOX_TEXT_NOTE ? m_pNoteLabel
                                                          : nullptr;
    if (label)
        label->setColor(colour);
}

void layerMsgBox::VisibleAction(bool open) {
    if (open) {
        ZRUI::OpenBox(m_pFrameNode, m_pOuterFrame);
        return;
    }
    if (m_eType == ELAYER_MSG_BOX_TYPE_YESNO_NOW) {
        // Gone at once: hidden now, out of the scene in this frame's action
        // stage, after the handlers of the press have run.
        ZRUI::StopBox(m_pFrameNode, m_pOuterFrame);
        setVisible(false);
        EnableBlock(false);
        // Started after StopBox, which cancels a pending removal and would cancel this one too.
        // Running it as an action instead of calling RemoveBox here keeps the pressed button alive
        // while its handlers are still being called.
        m_pFrameNode->runAction(gx::CallFunc::create(this, GX_CALL(layerMsgBox::RemoveBox)));
        return;
    }
    ZRUI::CloseBox(m_pFrameNode, m_pOuterFrame, this, GX_CALL(layerMsgBox::RemoveBox));
}

void layerMsgBox::RemoveBox() {
    removeFromParent();
}

void layerMsgBox::BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    ZRUI::PlayButtonSound();
    VisibleAction(false);
}

// Lays the box out from top to bottom around the frame's centre: title, text, note, buttons.
// Example with a title 120 by 30, a text 200 by 40 and no note: h is 30 + 40 + 142.5 = 212.5 and w
// is 200 + 80 = 280, so t is 86.25, s is 26.25, the text goes to y 6.25 and the buttons to y
// -61.25; the frame is then raised to the least size, 300 by 220.
void layerMsgBox::UpdateSize() {
    const float titleW = Width(m_pTitleLabel);
    const float titleH = Height(m_pTitleLabel);
    float w = 0;
    float h = titleH;
    float textH = 0;
    if (!IsEmpty(m_pTextLabel)) {
        w = std::max(w, Width(m_pTextLabel));
        textH = Height(m_pTextLabel);
        h += textH;
    }
    float noteH = 0;
    bool note = false;
    if (!IsEmpty(m_pNoteLabel)) {
        m_pNoteLabel->setVisible(true);
        w = std::max(w, Width(m_pNoteLabel));
        noteH = Height(m_pNoteLabel);
        h += noteH;
        note = true;
    } else {
        ZRUI::Show(m_pNoteLabel, false);
    }
    h += 142.5f;
    w += 80;
    if (note)
        h += 20;

    const float t = h / 2 - 20;
    ZRUI::PlaceAt(m_pTitleLabel, gx::Point(0, t));
    ZRUI::PlaceAt(m_pTitleShadowLabel, gx::Point(2, t - 2));
    // Half an ornament, half the title and a gap of 10: an ornament 40 wide beside a title 120
    // wide stands 90 from the middle.
    const float o = Width(m_pLeftOrnament) / 2 + titleW / 2 + 10;
    ZRUI::PlaceAt(m_pLeftOrnament, gx::Point(-o, t - titleH / 2));
    ZRUI::PlaceAt(m_pRightOrnament, gx::Point(o, t - titleH / 2));

    const float s = t - (titleH + 30);
    ZRUI::PlaceAt(m_pTextLabel, gx::Point(0, s - textH / 2));
    // From here c walks down as the next free y and p sums the heights for the panel, each part
    // with a gap of 10. With the example's title and text and a note 20 high, c goes from -3.75 to
    // -33.75 and p from 50 to 80.
    float c = s - (textH + 10);
    float p = textH + 10;
    if (note) {
        ZRUI::PlaceAt(m_pNoteLabel, gx::Point(0, c - noteH / 2));
        c -= noteH + 10;
        p += noteH + 10;
    }

    // The labels keep the places worked out from the unclamped size.
    w = std::max(w, kMinWidth);
    h = std::max(h, kMinHeight);
    if (m_pOuterFrame)
        m_pOuterFrame->setPreferredSize(gx::Size(w, h));
    if (m_pInnerPanel) {
        // The panel reaches from 5 above s down over a height of p, which leaves 5 free above and
        // below the content: in the example without a note it is 50 high around y 6.25.
        m_pInnerPanel->setPositionY((s + 5) - p / 2);
        m_pInnerPanel->setPreferredSize(gx::Size(w - 20, p));
    }

    const float caption1 = CaptionWidth(m_pButton1);
    const float caption2 = CaptionWidth(m_pButton2);
    // Sized before they are placed, since the x below depends on button 1's width. A caption 130
    // wide makes button 1 130 wide; one of 100 or less leaves it at 100.
    if (m_pButton1)
        m_pButton1->setPreferredSize(
            gx::Size(caption1 > kButtonWidth ? caption1 : kButtonWidth, kButtonHeight));
    if (m_pButton2)
        m_pButton2->setPreferredSize(
            gx::Size(caption2 > kButtonWidth ? caption2 + 20 : kButtonWidth, kButtonHeight));

    const float y = c - 37.5f;
    if (m_eType == ELAYER_MSG_BOX_TYPE_OK) {
        ZRUI::Show(m_pButton2, false);
        ZRUI::PlaceAt(m_pButton1, gx::Point(0, y));
    } else if (m_eType == ELAYER_MSG_BOX_TYPE_YESNO || m_eType == ELAYER_MSG_BOX_TYPE_YESNO_NOW) {
        ZRUI::Show(m_pButton2, true);
        // A third of the box's width less half of button 1's, mirrored for button 2: widths of 300
        // and 100 give x 50, 480 and 100 give 110.
        const float x = w / 3 - (m_pButton1 ? m_pButton1->getPreferredSize().width : 0) / 2;
        ZRUI::PlaceAt(m_pButton1, gx::Point(x, y));
        ZRUI::PlaceAt(m_pButton2, gx::Point(-x, y));
    }
}
