#include "ui/layerBuyMaterialMsgBox.h"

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

layerBuyMaterialMsgBox* layerBuyMaterialMsgBox::s_playerMsgBox = nullptr;

namespace {

// x of picture, name box, name and count in each slot.
constexpr float kThreeSlots[3][4] = {
    {-166, -165.5f, -166.5f, -166}, {0, 0, 7.5f, 6}, {166, 166.5f, 166.5f, 165}};
constexpr float kTwoSlots[3][4] = {
    {-86, -85.5f, -86.5f, -86}, {86, 86.5f, 87.5f, 96}, {166, 166.5f, 166.5f, 165}};
constexpr float kPictureY = 99, kNameBoxY = 11, kNameY = 26, kCountY = -3;

} // namespace

layerBuyMaterialMsgBox* layerBuyMaterialMsgBox::create() {
    return gx::initialised(new layerBuyMaterialMsgBox(), &layerBuyMaterialMsgBox::init);
}

layerBuyMaterialMsgBox* layerBuyMaterialMsgBox::sharedBuyMaterialImgMsgBox() {
    return Shared(s_playerMsgBox, &layerBuyMaterialMsgBox::create, 0, "sharedBuyMaterialImgMsgBox");
}

layerBuyMaterialMsgBox::~layerBuyMaterialMsgBox() {
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}

bool layerBuyMaterialMsgBox::init() {
    if (!layerPopup::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    using ZRUI::CommonImage;

    ZRUI::MakeBackdrop(this);
    m_pFrameNode = Defaults::MakeNodeFrame(this, centre, 100);
    layerPopup::Init(centre);

    m_pOuterFrame = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_002").c_str(),
                                               gx::Size(606, 630), gx::Point(0, 0), 0);
    Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_001").c_str(), gx::Size(543, 411),
                               gx::Point(0, 51.5f), 0);
    for (int i = 0; i < kSlots; ++i) {
        m_pPicture[i] = Defaults::MakeSprite(m_pFrameNode, CommonImage("card_unknown_tn").c_str(),
                                             gx::Point(kThreeSlots[i][0], kPictureY), gx::Size(100, 100));
        m_pNameBox[i] =
            Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("box 008").c_str(), gx::Size(165, 72),
                                       gx::Point(kThreeSlots[i][1], kNameBoxY), 0);
    }
    m_pTitleLabel = Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = 48}, gx::Point(0, 283));
    m_pTextLabel = Defaults::MakeLabelTTF(m_pFrameNode, "", {.size = 30}, gx::Point(0, 215.5f));
    for (int i = 0; i < kSlots; ++i) {
        m_pNameLabel[i] = Defaults::MakeLabelTTF(m_pFrameNode, "", {.font = EFONT_ROLE_BOX, .size = 20},
                                                 gx::Point(kThreeSlots[i][2], kNameY));
        m_pCountLabel[i] = Defaults::MakeLabelTTF(m_pFrameNode, "", {.font = EFONT_ROLE_NUMBER, .size = 20},
                                                  gx::Point(kThreeSlots[i][3], kCountY));
    }
    Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("box 001").c_str(), gx::Size(227, 59),
                               gx::Point(7.5f, -76.5f), 0);
    Defaults::MakeSprite(m_pFrameNode, CommonImage("icon 026").c_str(), gx::Point(-7, -74));
    Defaults::MakeLabelTTF(m_pFrameNode, 11, {.size = 24}, gx::Point(-59, -73));
    m_pPriceLabel = Defaults::MakeLabelTTF(m_pFrameNode, "", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                           gx::Point(66, -73.5f));

    m_pBuyButton =
        ZRUI::MakeBoxButton(m_pFrameNode, "popup_004", gx::Size(146, 53), 0, gx::Point(133, -214.5f), 36);
    Defaults::MakeLabelTTF(m_pFrameNode, 205, {.size = 36, .effect = EFONT_EFF_SHADOW},
                           gx::Point(133, -214.5f));
    m_pCancelButton =
        ZRUI::MakeBoxButton(m_pFrameNode, "popup_003", gx::Size(146, 53), 0, gx::Point(-133, -214.5f), 36);
    Defaults::MakeLabelTTF(m_pFrameNode, 3558, {.size = 36, .effect = EFONT_EFF_SHADOW},
                           gx::Point(-133, -214.5f));
    for (gx::ControlButton* button : {m_pBuyButton, m_pCancelButton})
        ZRUI::RebindDefault(button, this, GX_CONTROL(layerBuyMaterialMsgBox::BtnClickRequestTouchInsideUp));
    return true;
}

void layerBuyMaterialMsgBox::ShowSlot(int slot, bool shown) {
    ZRUI::Show(m_pPicture[slot], shown);
    ZRUI::Show(m_pNameBox[slot], shown);
    ZRUI::Show(m_pNameLabel[slot], shown);
    ZRUI::Show(m_pCountLabel[slot], shown);
}

void layerBuyMaterialMsgBox::FillSlot(int slot, gx::Texture2D* texture, const char* name, int count) {
    ShowSlot(slot, true);
    ZRUI::SetPicture(m_pPicture[slot], texture, 100, 100);
    ZRUI::SetLabel(m_pNameLabel[slot], name);
    ZRUI::SetLabel(m_pCountLabel[slot], std::to_string(count));
}

void layerBuyMaterialMsgBox::PlaceSlots(const float (&x)[kSlots][4]) {
    for (int i = 0; i < kSlots; ++i) {
        ZRUI::PlaceAt(m_pPicture[i], gx::Point(x[i][0], kPictureY));
        ZRUI::PlaceAt(m_pNameBox[i], gx::Point(x[i][1], kNameBoxY));
        ZRUI::PlaceAt(m_pNameLabel[i], gx::Point(x[i][2], kNameY));
        ZRUI::PlaceAt(m_pCountLabel[i], gx::Point(x[i][3], kCountY));
    }
}

void layerBuyMaterialMsgBox::Init(const char* title, const char* text, gx::Texture2D* texture1,
                                  const char* name1, int count1, gx::Texture2D* texture2, const char* name2,
                                  int count2, gx::Texture2D* texture3, const char* name3, int count3,
                                  long long price) {
    for (gx::ControlButton* button : {m_pBuyButton, m_pCancelButton})
        ZRUI::RebindDefault(button, this, GX_CONTROL(layerBuyMaterialMsgBox::BtnClickRequestTouchInsideUp));
    ZRUI::SetLabel(m_pTitleLabel, title);
    ZRUI::SetLabel(m_pTextLabel, text);
    ZRUI::SetLabel(m_pPriceLabel, Defaults::GetMoneyNumString(price, 15));
    // Each layout puts every slot in its place, so a box used again does
    // not keep the places of the last one.
    if (texture2 && texture3) {
        PlaceSlots(kThreeSlots);
        FillSlot(0, texture1, name1, count1);
        FillSlot(1, texture2, name2, count2);
        FillSlot(2, texture3, name3, count3);
    } else if (!texture2 && !texture3) {
        PlaceSlots(kThreeSlots);
        ShowSlot(0, false);
        FillSlot(1, texture1, name1, count1);
        ShowSlot(2, false);
    } else {
        PlaceSlots(kTwoSlots);
        FillSlot(0, texture1, name1, count1);
        if (texture2)
            FillSlot(1, texture2, name2, count2);
        else
            FillSlot(1, texture3, name3, count3);
        ShowSlot(2, false);
    }
}

void layerBuyMaterialMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler1,
                                      gx::ControlFn handler2) {
    if (m_pBuyButton && handler1)
        m_pBuyButton->addHandler(target, handler1, events);
    if (m_pCancelButton && handler2)
        m_pCancelButton->addHandler(target, handler2, events);
}

void layerBuyMaterialMsgBox::VisibleAction(bool open) {
    if (open)
        ZRUI::OpenBox(m_pFrameNode, m_pOuterFrame);
    else
        ZRUI::CloseBox(m_pFrameNode, m_pOuterFrame, this, GX_CALL(layerBuyMaterialMsgBox::RemoveBox));
}

void layerBuyMaterialMsgBox::RemoveBox() {
    removeFromParent();
}

void layerBuyMaterialMsgBox::BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    ZRUI::PlayButtonSound();
    VisibleAction(false);
}
