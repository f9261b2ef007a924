/*
 * Builds one picture box and refills it for each caller. The shared accessor returns the live box
 * or has create build one, and init lays out the nodes once with empty texts. Init then sets
 * buttons, picture and texts; SetEvent must come after it, because Init drops the handlers bound
 * before. A press plays a sound and starts the closing animation, whose end calls RemoveBox. The
 * destructor then clears the static pointer, so that the next request builds a new box.
 */
#include "ui/layerImgMsgBox.h"

#include "RVP.h"
#include "data/ZRGameData.h"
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

layerImgMsgBox* layerImgMsgBox::s_playerMsgBox = nullptr;

namespace {
// The value of m_eLanguage for which init picks smaller type and a lower second line.
constexpr int kThai = 3;
} // namespace

layerImgMsgBox* layerImgMsgBox::create() {
    return gx::initialised(new layerImgMsgBox(), &layerImgMsgBox::init);
}

layerImgMsgBox* layerImgMsgBox::sharedlayerImgMsgBox() {
    return Shared(s_playerMsgBox, &layerImgMsgBox::create, 0, "sharedlayerImgMsgBox");
}

layerImgMsgBox::~layerImgMsgBox() {
    // Compared with this first, so that destroying a box that is not the shared one leaves the
    // pointer to the live box alone.
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}

bool layerImgMsgBox::init() {
    if (!layerPopup::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    // The language is read only while the box is built, so a live box keeps its sizes until it is
    // closed and built anew.
    const bool thai = ZRGameData::GetInst()->m_eLanguage == kThai;
    const int size = thai ? 24 : 28;
    using ZRUI::CommonImage;

    ZRUI::MakeBackdrop(this);
    m_pFrameNode = Defaults::MakeNodeFrame(this, centre, 100);
    layerPopup::Init(centre);

    m_pOuterFrame = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_002").c_str(),
                                               gx::Size(500, 300), gx::Point(0, 0), 0);
    m_pPicture = Defaults::MakeSprite(m_pFrameNode, CommonImage("card_unknown_tn").c_str(),
                                      gx::Point(-160, 20), gx::Size(100, 100));
    m_pInnerPanel = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_001").c_str(),
                                               gx::Size(440, 154), gx::Point(0, 7), 0);
    m_pLeftOrnament =
        Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_005").c_str(), gx::Point(-94, 107));
    m_pRightOrnament =
        Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_006").c_str(), gx::Point(94, 107));
    m_pTitleLabel =
        Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = size, .alignment = 0x21}, gx::Point(0, 120));
    m_pLine1 = Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = size, .alignment = 0x21}, gx::Point(40, 50),
                                      gx::Size(300, 0));
    // Thai text gets 65 units between the first two lines (50 down to -15), other languages 50 (50
    // down to 0).
    m_pLine2 = Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = size, .alignment = 0x21},
                                      gx::Point(40, thai ? -15.0f : 0.0f), gx::Size(300, 0));
    m_pLine3 = Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = size, .alignment = 0x21}, gx::Point(0, -50),
                                      gx::Size(400, 0));
    m_pButton1 =
        ZRUI::MakeBoxButton(m_pFrameNode, "popup_004", gx::Size(100, 50), 1, gx::Point(100, -100), size);
    m_pButton2 =
        ZRUI::MakeBoxButton(m_pFrameNode, "popup_003", gx::Size(100, 50), 1, gx::Point(-100, -100), size);
    // Bound here as well as in Init, so that a box not yet filled already closes on a press.
    for (gx::ControlButton* button : {m_pButton1, m_pButton2})
        ZRUI::RebindDefault(button, this, GX_CONTROL(layerImgMsgBox::BtnClickRequestTouchInsideUp));
    return true;
}

void layerImgMsgBox::Init(int type, gx::Texture2D* texture, const char* title, const char* line1,
                          const char* line2, const char* line3, const char* button1, const char* button2) {
    // As with the plain box: handlers an earlier caller bound, to any event, go.
    for (gx::ControlButton* button : {m_pButton1, m_pButton2})
        ZRUI::RebindDefault(button, this, GX_CONTROL(layerImgMsgBox::BtnClickRequestTouchInsideUp));
    VisibleAction(true);
    m_eType = static_cast<ELAYER_MSG_BOX_TYPE>(type);
    ZRUI::Show(m_pLine3, true);
    // A type other than the three tested here leaves the captions and the visibility of button 2
    // as the last use set them.
    if (type == ELAYER_MSG_BOX_TYPE_OK) {
        ZRUI::Show(m_pButton2, false);
        ZRUI::SetCaption(m_pButton1, button1);
    } else if (type == ELAYER_MSG_BOX_TYPE_YESNO || type == ELAYER_MSG_BOX_TYPE_YESNO_NOW) {
        // Shown explicitly because the box is reused: an earlier one-button use may have hidden
        // it.
        ZRUI::Show(m_pButton2, true);
        ZRUI::SetCaption(m_pButton1, button1);
        if (button2)
            ZRUI::SetCaption(m_pButton2, button2);
    }
    ZRUI::SetPicture(m_pPicture, texture, 100, 100);
    ZRUI::SetLabel(m_pTitleLabel, title);
    ZRUI::SetLabel(m_pLine1, line1);
    ZRUI::SetLabel(m_pLine2, line2);
    ZRUI::SetLabel(m_pLine3, line3);
}

void layerImgMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler) {
    // The handler joins the default close instead of replacing it, so the box still closes when
    // the caller's action runs. With a null handler the button only closes the box.
    if (m_pButton1 && handler)
        m_pButton1->addHandler(target, handler, events);
}

void layerImgMsgBox::SetColor(int kind, const gx::Color3B& colour) {
    // Kinds 1 to 3 are also GetLine's indexes, so only the title needs a case of its own; another
    // kind yields null and colours nothing.
    gx::Label* label = kind == ELAYER_IMG_MSG_BOX_TEXT_TITLE ? m_pTitleLabel : GetLine(kind);
    if (label)
        label->setColor(colour);
}

// Closing does not remove the box at once: RemoveBox is passed as the call-back, so the nodes stay
// in the scene while they animate.
void layerImgMsgBox::VisibleAction(bool open) {
    if (open)
        ZRUI::OpenBox(m_pFrameNode, m_pOuterFrame);
    else
        ZRUI::CloseBox(m_pFrameNode, m_pOuterFrame, this, GX_CALL(layerImgMsgBox::RemoveBox));
}

void layerImgMsgBox::RemoveBox() {
    removeFromParent();
}

void layerImgMsgBox::BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    ZRUI::PlayButtonSound();
    VisibleAction(false);
}
