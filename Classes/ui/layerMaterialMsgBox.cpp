/*
 * Builds and runs the material box: init lays out three fixed slots, the texts and the button
 * once, and Init fills them for each showing. Callers get the box from sharedMaterialImgMsgBox,
 * then call Init, then SetEvent, in that order, because Init rebinds the button and drops what was
 * bound before. A press goes through the default handler to VisibleAction(false), whose closing
 * animation ends in RemoveBox; that takes the box out of the scene, and the destructor clears the
 * shared pointer.
 */
#include "ui/layerMaterialMsgBox.h"

#include "RVP.h"
#include "ui/BoxLabels.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <string>

layerMaterialMsgBox* layerMaterialMsgBox::s_playerMsgBox = nullptr;

layerMaterialMsgBox* layerMaterialMsgBox::create() {
    return gx::initialised(new layerMaterialMsgBox(), &layerMaterialMsgBox::init);
}

layerMaterialMsgBox* layerMaterialMsgBox::sharedMaterialImgMsgBox() {
    return Shared(s_playerMsgBox, &layerMaterialMsgBox::create, 0, "sharedMaterialImgMsgBox");
}

layerMaterialMsgBox::~layerMaterialMsgBox() {
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}

bool layerMaterialMsgBox::init() {
    if (!layerPopup::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    using ZRUI::CommonImage;

    ZRUI::MakeBackdrop(this);
    m_pFrameNode = Defaults::MakeNodeFrame(this, centre, 100);
    // Qualified because this class's own Init hides the one of the base; a plain Init(centre)
    // would not compile.
    layerPopup::Init(centre);

    m_pOuterFrame = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_002").c_str(),
                                               gx::Size(520, 426), gx::Point(0, 0), 0);
    Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_005").c_str(), gx::Point(-103, 172));
    Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_006").c_str(), gx::Point(103, 172));
    Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_001").c_str(), gx::Size(484, 242),
                               gx::Point(0, 25), 0);
    // One x per slot, shared by picture, count box and count label so that they stay in one
    // column. The columns do not close up: with only the first and third textures given, the
    // middle stays empty at x 0.
    const float xs[kSlots] = {-150, 0, 150};
    for (int i = 0; i < kSlots; ++i) {
        m_pPicture[i] = Defaults::MakeSprite(m_pFrameNode, CommonImage("card_unknown_tn").c_str(),
                                             gx::Point(xs[i], 10), gx::Size(100, 100));
        m_pCountBox[i] = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("box 001").c_str(),
                                                    gx::Size(122, 39), gx::Point(xs[i], -62), 0);
    }
    m_pTitleLabel =
        Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = 30, .alignment = 0x21}, gx::Point(0, 189));
    m_pTextLabel = Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = 30, .alignment = 0x21},
                                          gx::Point(0, 110), gx::Size(300, 0));
    for (int i = 0; i < kSlots; ++i)
        m_pCountLabel[i] =
            Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = 24, .alignment = 0x21}, gx::Point(xs[i], -49));
    m_pButton = ZRUI::MakeBoxButton(m_pFrameNode, "popup_004", gx::Size(146, 53), 0, gx::Point(0, -148), 30);
    // The caption hangs on the frame, not on the button, so its place is in the frame's
    // coordinates, 19 above the button's point (-129 against -148). Move both when the button
    // moves.
    Defaults::MakeLabelTTF(m_pFrameNode, 3503, {.size = 36, .alignment = 0x21, .effect = EFONT_EFF_SHADOW},
                           gx::Point(0, -129));
    // Bound here as well, so that the button closes the box even before Init has run.
    ZRUI::RebindDefault(m_pButton, this, GX_CONTROL(layerMaterialMsgBox::BtnClickRequestTouchInsideUp));
    return true;
}

void layerMaterialMsgBox::Init(const char* title, const char* text, gx::Texture2D* texture1, int have1,
                               int need1, gx::Texture2D* texture2, int have2, int need2,
                               gx::Texture2D* texture3, int have3, int need3) {
    if (!isVisible()) {
        setVisible(true);
        EnableBlock(true);
    }
    ZRUI::RebindDefault(m_pButton, this, GX_CONTROL(layerMaterialMsgBox::BtnClickRequestTouchInsideUp));
    VisibleAction(true);
    ZRUI::SetLabel(m_pTitleLabel, title);
    ZRUI::SetLabel(m_pTextLabel, text);
    gx::Texture2D* textures[kSlots] = {texture1, texture2, texture3};
    const int have[kSlots] = {have1, have2, have3};
    const int need[kSlots] = {need1, need2, need3};
    for (int i = 0; i < kSlots; ++i) {
        // A box used again shows a slot it hid before.
        const bool shown = textures[i] != nullptr;
        ZRUI::Show(m_pPicture[i], shown);
        ZRUI::Show(m_pCountBox[i], shown);
        ZRUI::Show(m_pCountLabel[i], shown);
        if (!shown)
            continue;
        ZRUI::SetPicture(m_pPicture[i], textures[i], 100, 100);
        // Counts are printed as given, without a cap: have 12 and need 5 reads 12/5.
        ZRUI::SetLabel(m_pCountLabel[i], std::to_string(have[i]) + "/" + std::to_string(need[i]));
    }
}

void layerMaterialMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler1,
                                   gx::ControlFn handler2) {
    (void)handler2;
    if (m_pButton && handler1)
        m_pButton->addHandler(target, handler1, events);
}

void layerMaterialMsgBox::VisibleAction(bool open) {
    if (open)
        ZRUI::OpenBox(m_pFrameNode, m_pOuterFrame);
    else
        ZRUI::CloseBox(m_pFrameNode, m_pOuterFrame, this, GX_CALL(layerMaterialMsgBox::RemoveBox));
}

// Called at the end of the closing animation. The scene owns the box, so this can destroy it;
// touch no member afterwards.
void layerMaterialMsgBox::RemoveBox() {
    removeFromParent();
}

// Only starts the closing; the box and its button outlive the press, since the removal waits for
// the animation.
void layerMaterialMsgBox::BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    ZRUI::PlayButtonSound();
    VisibleAction(false);
}
