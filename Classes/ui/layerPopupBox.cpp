/*
 * Runs the one-button box whose closing is left to the caller. Init sets the texts and opens it;
 * VisibleAction shrinks it and ends in RemoveBox, which takes it out of its parent, or in HideBox,
 * which keeps it for another opening. While hidden it is still the live box, so
 * sharedlayerPopupBox returns the same instance.
 */
#include "ui/layerPopupBox.h"

#include "RVP.h"
#include "ui/BoxLabels.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

layerPopupBox* layerPopupBox::s_playerPopupBox = nullptr;

layerPopupBox* layerPopupBox::create() {
    return gx::initialised(new layerPopupBox(), &layerPopupBox::init);
}

layerPopupBox* layerPopupBox::sharedlayerPopupBox() {
    return Shared(s_playerPopupBox, &layerPopupBox::create, 0, "sharedlayerPopupBox");
}

// Reads the pointer itself and not the accessor, which would build a box just to close it.
void layerPopupBox::Close() {
    if (s_playerPopupBox)
        s_playerPopupBox->VisibleAction(false, true);
}

layerPopupBox::~layerPopupBox() {
    if (s_playerPopupBox == this)
        s_playerPopupBox = nullptr;
}

bool layerPopupBox::init() {
    if (!layerPopup::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();

    ZRUI::MakeBackdrop(this);
    m_pFrameNode = Defaults::MakeNodeFrame(this, centre, 100);
    layerPopup::Init(centre);

    m_pOuterFrame = Defaults::MakeScale9Sprite(m_pFrameNode, ZRUI::CommonImage("popup_002").c_str(),
                                               gx::Size(300, 300), gx::Point(0, 0), 0);
    m_pTitleLabel = Defaults::MakeLabelTTF(m_pFrameNode, "", {.alignment = 0x21}, gx::Point(0, 100));
    m_pTextLabel =
        Defaults::MakeLabelTTF(m_pFrameNode, "", {.alignment = 0x21}, gx::Point(0, 0), gx::Size(400, 0));
    m_pButton =
        ZRUI::MakeBoxButton(m_pFrameNode, "popup_004", gx::Size(100, 50), 3503, gx::Point(0, -100), 28);
    if (m_pButton)
        m_pButton->setName("btn.popupbox.ok");
    return true;
}

// Leaves the button's handlers alone: those bound to a live box earlier stay, and SetEvent adds to
// them.
void layerPopupBox::Init(const char* title, const char* text) {
    ZRUI::SetLabel(m_pTitleLabel, title);
    ZRUI::SetLabel(m_pTextLabel, text);
    VisibleAction(true, true);
}

void layerPopupBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler) {
    if (m_pButton && handler)
        m_pButton->addHandler(target, handler, events);
}

void layerPopupBox::VisibleAction(bool open, bool removeWhenClosed) {
    if (open) {
        // Undoes HideBox: visibility and blocker go back on together, or the box would show while
        // taps reach the screens below.
        if (!isVisible()) {
            setVisible(true);
            EnableBlock(true);
        }
        ZRUI::OpenBox(m_pFrameNode, m_pOuterFrame);
        return;
    }
    // Shrunk but kept, the box would still swallow every tap: it hides at the end.
    ZRUI::CloseBox(m_pFrameNode, m_pOuterFrame, this,
                   removeWhenClosed ? GX_CALL(layerPopupBox::RemoveBox) : GX_CALL(layerPopupBox::HideBox));
}

// Can destroy the box, so touch no member afterwards.
void layerPopupBox::RemoveBox() {
    removeFromParent();
}

void layerPopupBox::HideBox() {
    setVisible(false);
    EnableBlock(false);
}
