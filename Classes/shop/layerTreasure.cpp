/*
 * Builds the treasure table and carries a choice from it to the count picker and back. A touch
 * comes in through the list's callback to TreasureTouched, which hides the table and opens the
 * picker; the picker's back or OK then closes it and either shows the table again or tells the
 * parent. Which of these happens, and what the back button does, depends on the parent's class,
 * found by a cast when the button is pressed. While a tutorial manager exists, the back and sort
 * buttons are disabled and the picker is entered and left only at fixed steps.
 */
#include "shop/layerTreasure.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "generals/layerPowerUp.h"
#include "shop/TreasureTableScreen.h"
#include "shop/layerTreasureCntDetailView.h"
#include "shop/listTreasure.h"
#include "town/layerCountryStreet.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"
#include "ui/layerPopupSort.h"

#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// -1 without a tutorial, which equals none of the steps compared below.
int Step() {
    return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : -1;
}

} // namespace

layerTreasure* layerTreasure::create() {
    return gx::initialised(new layerTreasure(), &layerTreasure::init);
}

bool layerTreasure::init() {
    if (!ZRLayer::init())
        return false;
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), -1);
    Defaults::MakeSprite(m_pFrame, Common("bg_001").c_str(), gx::Point());
    m_pBtnBack =
        ZR_Default::MakeTitleAndBackButton(m_pFrame, ZRUTIL::GetResDir(12, "icon_043").c_str(), false);
    if (m_pBtnBack) {
        m_pBtnBack->setName("btn.treasure.back");
        // Decided once, when the screen is built: in the tutorial the button is disabled and gets
        // no handler here, so enabling it later would not make it act.
        if (g_pTutorialMgr)
            m_pBtnBack->setEnabled(false);
        else
            m_pBtnBack->addHandler(this, GX_CONTROL(layerTreasure::BtnBackListTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
    }
    Defaults::MakeSprite(m_pFrame, Common("bar 002").c_str(), gx::Point(0, 258));
    Defaults::MakeLabelTTF(m_pFrame, 727, {.size = 28, .alignment = 0x10}, gx::Point(-290, 258));
    Defaults::MakeScale9Sprite(m_pFrame, Common("box 003").c_str(), gx::Size(108, 34), gx::Point(80, 258), 0);
    m_pCount =
        Defaults::MakeLabelTTF(m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24}, gx::Point(80, 258));
    m_pBtnSort = ZR_Default::MakeScale9CButton(
        m_pFrame, Common("button 002").c_str(), gx::Size(131, 53),
        ZRGameData::GetEquipmentSortTextNumber(ZRGameData::GetInst()->m_eEquipmentSort), gx::Point(230, 258),
        {.size = 36, .colour = gx::Color3B(80, 16, 5)});
    if (m_pBtnSort) {
        m_pBtnSort->setName("btn.treasure.sort");
        if (g_pTutorialMgr)
            m_pBtnSort->setEnabled(false);
        else
            m_pBtnSort->addHandler(this, GX_CONTROL(layerTreasure::BtnSortListTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
    }
    if (gx::Scale9Sprite* panel = Defaults::MakeScale9Sprite(m_pFrame, Common("box 002").c_str(),
                                                             gx::Size(616, 550), gx::Point(0, -44), 0))
        panel->setOpacity(127);
    // The callback holds a bare pointer to this layer, so the destructor has to detach the list
    // before it gives up its reference.
    m_pList = new listTreasure([this](int slot, bool usable) { TreasureTouched(slot, usable); });
    m_pList->CreateTableView(this, 0, -44, gx::Size(616, 550), gx::Size(598, 180),
                             EEQUIPMENT_TREASURE_SELECT);
    UpdateGUICNT();
    return true;
}

layerTreasure::~layerTreasure() {
    // Null when init failed at the base layer, before the list was made.
    if (m_pList) {
        m_pList->Detach();
        m_pList->release();
    }
}

void layerTreasure::UpdateGUICNT() {
    const ZRGameData* data = ZRGameData::GetInst();
    if (m_pCount)
        m_pCount->setString(std::to_string(data->m_pTreasureList ? data->m_pTreasureList->size() : 0));
}

void layerTreasure::EnableLayer(bool show) {
    // The slide below is relative, so a repeated call must not get through: two hides would put
    // the frame 1280 points left, and one show would bring it back only half the way.
    if (m_bShown == show)
        return;
    m_bShown = show;
    m_pFrame->setPosition(m_pFrame->getPosition() + gx::Point(show ? 640.0f : -640.0f, 0));
    if (show)
        UpdateGUICNT();
    setVisible(show);
    // The list was created on the layer itself, not in the frame, so moving the frame does not
    // take it along.
    if (m_pList)
        m_pList->setVisible(show);
}

void layerTreasure::ReloadTableView() {
    if (m_pList)
        m_pList->Reload();
    UpdateGUICNT();
}

void layerTreasure::TreasureTouched(int slot, bool usable) {
    // The third argument tells whether the picker is already open; a touch that is turned down
    // changes nothing here.
    if (!TreasureTableScreen::ChooseTouched(slot, usable, m_pDetail != nullptr))
        return;
    // The choice has been made by now, so at any other step it stands but the picker stays closed.
    if (g_pTutorialMgr) {
        // The tutorial's taps choose; only its own steps go on to the count.
        const int step = Step();
        if (step != 127 && step != 136)
            return;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    }
    EnableLayer(false);
    EnableTreasureCntDetailView(true);
}

void layerTreasure::EnableTreasureCntDetailView(bool open) {
    // In the tutorial the count picker is left only by its OK.
    if (open)
        TreasureTableScreen::OpenPopup(
            this, m_pDetail, GX_CONTROL(layerTreasure::BtnDetailViewBackTouchInsideUp),
            GX_CONTROL(layerTreasure::BtnDetailViewOKTouchInsideUp), !g_pTutorialMgr);
    else
        TreasureTableScreen::ClosePopup(m_pDetail);
}

// Forgets the choice before the table returns: count 0 and no selected treasure, where OK leaves
// both in the game data.
void layerTreasure::BtnDetailViewBackTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    ZRGameData* data = ZRGameData::GetInst();
    data->m_nSelectTreasureCnt = 0;
    data->SetSelectTreasureData(nullptr);
    EnableTreasureCntDetailView(false);
    EnableLayer(true);
}

void layerTreasure::BtnDetailViewOKTouchInsideUp(gx::Ref*, unsigned) {
    if (g_pTutorialMgr) {
        const int step = Step();
        // The steps that follow 127 and 136, at which the touch on a treasure opened the picker.
        if (step != 128 && step != 137)
            return;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    }
    SoundEffect::Player().PlaySE(0, false);
    // Closing the picker and the parent's calls may drop references to this layer, so one is held
    // until the handler ends.
    gx::RefGuard keep(this);
    EnableTreasureCntDetailView(false);
    // The power-up screen slides the table out and then updates itself from the treasure; under
    // another parent the table is simply shown again.
    if (auto* powerUp = dynamic_cast<layerPowerUp*>(getParent())) {
        powerUp->EnableLayerTown20Equipment(false);
        powerUp->UpdateGUIFromTreasure();
    } else {
        EnableLayer(true);
    }
}

void layerTreasure::BtnBackListTouchInsideUp(gx::Ref*, unsigned) {
    // NewLayer may replace this page while its own handler is still running.
    gx::RefGuard keep(this);
    if (auto* powerUp = dynamic_cast<layerPowerUp*>(getParent())) {
        SoundEffect::Player().PlaySE(1, false);
        powerUp->EnableLayerTown20Equipment(false);
    } else if (auto* street = dynamic_cast<layerCountryStreet*>(getParent())) {
        SoundEffect::Player().PlaySE(1, false);
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    }
}

void layerTreasure::BtnSortListTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (layerPopupSort* popup = layerPopupSort::create(EPOPUP_SORT_TYPE_EQUIPMENT))
        popup->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerTreasure::BtnPopupSortSelect));
}

void layerTreasure::BtnPopupSortSelect(gx::Ref* sender, unsigned) {
    const int kind = TreasureTableScreen::ChooseSort(sender, m_pBtnSort);
    // A negative kind means that no order was chosen, so the list stays as it is.
    if (kind >= 0 && m_pList)
        m_pList->ChangeSort(kind);
}
