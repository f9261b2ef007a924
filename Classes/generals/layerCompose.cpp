#include "generals/layerCompose.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/ComposeReply.h"
#include "generals/layerGeneralList.h"
#include "generals/listGeneralList.h"
#include "shop/AniGacha.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kThumb(116, 117);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string NameOf(const ZRCardData* card) {
    if (!card)
        return "?";
    bool found = false;
    return ZRUTIL::StringEllipsis(ZRUI::DisplayTextIfAny(card->card_nm_sq, found).c_str(), 9);
}

} // namespace

layerCompose* layerCompose::create(ELAYER_COMPOSE_TYPE type) {
    return gx::initialised(new layerCompose(), &layerCompose::init, type);
}

bool layerCompose::init(ELAYER_COMPOSE_TYPE type) {
    if (!ZRLayer::init())
        return false;
    m_eType = type;
    setZOrder(3);
    ZRGameData* data = ZRGameData::GetInst();
    m_pMainFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    m_pRevealFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pMainFrame,
                         ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                         gx::Point(0, 12));
    m_pBtnBack =
        ZR_Default::MakeTitleAndBackButton(m_pMainFrame, ZRUTIL::GetResDir(12, "nicon_036").c_str(), false);
    if (m_pBtnBack) {
        m_pBtnBack->setName("btn.compose.back");
        m_pBtnBack->setTouchPriority(0);
        m_pBtnBack->addHandler(this, GX_CONTROL(layerCompose::BtnBack), gx::ControlEvent::TouchDown);
    }
    Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(12, "abanner_001").c_str(), gx::Point(0, 200));
    BuildSide(0, -170);
    BuildSide(1, 165);
    m_pBtnCompose =
        ZR_Default::MakeScale9CButton(m_pMainFrame, Common("button 001").c_str(), gx::Size(230, 94), 763,
                                      gx::Point(0, -300), {.size = 36, .effect = EFONT_EFF_STROKE});
    if (m_pBtnCompose) {
        m_pBtnCompose->setName("btn.compose.compose");
        m_pBtnCompose->addHandler(this, GX_CONTROL(layerCompose::BtnCompose),
                                  gx::ControlEvent::TouchUpInside);
        m_pBtnCompose->setSelected(false);
        m_pBtnCompose->setEnabled(false);
    }
    data->ClearMultiSelectCardData();
    m_nSavedType = layerGeneralList::s_eType;
    m_nSavedViewMode = listGeneralList::s_eViewMode;
    return true;
}

void layerCompose::BuildSide(int side, float x) {
    if (gx::Scale9Sprite* panel = Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 002").c_str(),
                                                             gx::Size(279, 171), gx::Point(x, 0), 0))
        panel->setOpacity(127);
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("bar 005").c_str(), gx::Size(292, 53), gx::Point(x, 100),
                               0);
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 003").c_str(), gx::Size(167, 34), gx::Point(x, 100),
                               0);
    Defaults::MakeLabelTTF(m_pMainFrame, 34, {.size = 24}, gx::Point(x, 100));
    m_pBtnSlot[side] = ZR_Default::MakeScale9CButton(m_pMainFrame, Common("icon 011").c_str(),
                                                     gx::Size(122, 124), 0, gx::Point(x, 10), {});
    if (m_pBtnSlot[side]) {
        m_pBtnSlot[side]->setName(side == 0 ? "btn.compose.left" : "btn.compose.right");
        m_pBtnSlot[side]->setTag(side);
        m_pBtnSlot[side]->addHandler(this, GX_CONTROL(layerCompose::BtnGeneral), gx::ControlEvent::TouchDown);
    }
    m_pThumb[side] = ZRCellParts::MakePicture(m_pMainFrame, "", gx::Point(x, 10), kThumb);
    m_pHint[side][0] =
        Defaults::MakeLabelTTF(m_pMainFrame, 764, {.size = 24, .colour = gx::Color3B(255, 255, 0)},
                               gx::Point(x, 25), gx::Size(120, 0));
    m_pHint[side][1] =
        Defaults::MakeLabelTTF(m_pMainFrame, 765, {.size = 18}, gx::Point(x, -15), gx::Size(120, 0));
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 001").c_str(), gx::Size(114, 32), gx::Point(x, -65),
                               0);
    m_pName[side] = Defaults::MakeLabelTTF(m_pMainFrame, "?", {.size = 22}, gx::Point(x, -65));
    m_pBtnSelect[side] = ZR_Default::MakeScale9CButton(
        m_pMainFrame, Common("button 005").c_str(), gx::Size(169, 60), 320, gx::Point(x, -130), {.size = 26});
    if (m_pBtnSelect[side]) {
        m_pBtnSelect[side]->setName(side == 0 ? "btn.compose.selectleft" : "btn.compose.selectright");
        m_pBtnSelect[side]->setTag(side);
        m_pBtnSelect[side]->addHandler(this, GX_CONTROL(layerCompose::BtnSelectOK),
                                       gx::ControlEvent::TouchUpInside);
    }
}

layerCompose::~layerCompose() {
    // The film's opening sound; the power-up's hammer sound is not this screen's.
    SoundEffect::Player().UnloadEffect(AniGacha::kOpeningSound);
    GX_SAFE_RELEASE(m_pAniGacha);
}

void layerCompose::onExit() {
    if (m_bRevealing) {
        m_bRevealing = false;
        ReleaseBars();
    }
    ZRLayer::onExit();
}

bool layerCompose::IsFrameShown() const {
    return m_pMainFrame && m_pMainFrame->isVisible();
}

void layerCompose::FrameBackEnable(bool enable) {
    for (gx::ControlButton* b : {m_pBtnBack, m_pBtnSelect[0], m_pBtnSelect[1]})
        if (b)
            b->setEnabled(enable);
    m_pMainFrame->setVisible(enable);
}

void layerCompose::EmptySlot(int side) {
    m_pCard[side] = nullptr;
    ZRCellParts::SetVisible(m_pThumb[side], false);
    ZRCellParts::SetVisible(m_pHint[side][0], true);
    ZRCellParts::SetVisible(m_pHint[side][1], true);
    ZRCellParts::SetText(m_pName[side], "?");
}

void layerCompose::FillSlot(int side, ZRCardData* card, const std::string& name) {
    m_pCard[side] = card;
    ZRCellParts::SetPicture(m_pThumb[side], ZRUTIL::GetResDir(2, card->card_img), kThumb);
    ZRCellParts::SetVisible(m_pHint[side][0], false);
    ZRCellParts::SetVisible(m_pHint[side][1], false);
    ZRCellParts::SetText(m_pName[side], name);
}

void layerCompose::UpdateComposeButton() {
    if (m_pBtnCompose)
        m_pBtnCompose->setEnabled(m_pCard[0] && m_pCard[1]);
}

void layerCompose::SetFrameSprite() {
    ZRGameData* data = ZRGameData::GetInst();
    ZRCardData* picked = data->m_pSelectCard;
    const int s = m_nSide == 1 ? 1 : 0;
    const int o = 1 - s;
    // A general of any deck cannot be consumed: it never takes a slot.
    if (!picked || data->IsInAnyDeck(picked))
        return;
    if (m_pCard[s])
        data->RemoveMultiSelectCardData(m_pCard[s]);
    if (picked == m_pCard[o]) {
        FillSlot(s, picked, m_pName[o] ? m_pName[o]->getString() : NameOf(picked));
        EmptySlot(o);
    } else if (picked == m_pCard[s]) {
        EmptySlot(s);
    } else {
        data->AddMultiSelectCardData(picked);
        FillSlot(s, picked, NameOf(picked));
    }
    UpdateComposeButton();
}

void layerCompose::BtnSelectOK(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    if (IsRequesting() || m_bRevealing)
        return;
    auto* button = dynamic_cast<gx::Node*>(sender);
    m_nSide = button && button == m_pBtnSelect[0] ? 0 : button && button == m_pBtnSlot[0] ? 0 : 1;
    FrameBackEnable(false);
    layerGeneralList::s_eType = 7;
    if (layerGeneralList* list = layerGeneralList::create())
        addChild(list, 10);
    else
        FrameBackEnable(true);
}

void layerCompose::BtnGeneral(gx::Ref* sender, unsigned controlEvent) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    const int side = button && button == m_pBtnSlot[0] ? 0 : 1;
    if (IsRequesting() || m_bRevealing)
        return;
    if (!m_pCard[side]) {
        BtnSelectOK(sender, controlEvent);
        return;
    }
    SoundEffect::Player().PlaySE(1, false);
    m_nSide = side;
    ZRGameData::GetInst()->RemoveMultiSelectCardData(m_pCard[side]);
    EmptySlot(side);
    UpdateComposeButton();
}

void layerCompose::BtnCompose(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    if (!m_pCard[0] || !m_pCard[1] || IsRequesting() || m_bRevealing)
        return;
    // Generals standing in a deck are never consumed.
    const ZRGameData* data = ZRGameData::GetInst();
    if (data->IsInAnyDeck(m_pCard[0]) || data->IsInAnyDeck(m_pCard[1]))
        return;
    ComposeReply::Start(this, m_pCard[0], m_pCard[1]);
}

void layerCompose::ReleaseBars() {
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(true);
}

void layerCompose::RequestFailed() {
    // The two stay in their slots and in the owned list.
    ReleaseBars();
}

void layerCompose::Composed() {
    // Both generals are gone from the owned list.
    for (int side = 0; side < 2; ++side)
        EmptySlot(side);
    UpdateComposeButton();
    StartAnimation();
}

void layerCompose::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    if (IsRequesting() || m_bRevealing)
        return;
    gx::RefGuard keep(this);
    if (m_eType == ELAYER_COMPOSE_TYPE_STREET) {
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
            street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        return;
    }
    if (auto* list = dynamic_cast<layerGeneralList*>(getParent())) {
        layerGeneralList::s_eType = m_nSavedType;
        listGeneralList::s_eViewMode = m_nSavedViewMode;
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        list->EnableLayer(true);
        list->EnableAction(0.2f, true, EENABLE_ACTION_KIND_NONE);
        removeFromParent();
    }
}
