#include "generals/layerCardBookDetailView.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCard.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "generals/CardMarks.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/Touch.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>
#include <string>

namespace {
const gx::Size kPictureSize(246, 347);
const gx::Point kPictureAt(-170, 85.5f);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}
} // namespace

std::string layerCardBookDetailView::GradeCaption(int grade) {
    // The text is data, so its "%d" is replaced rather than used as a format.
    std::string caption = ZRUI::DisplayText(440);
    const size_t at = caption.find("%d");
    if (at != std::string::npos)
        caption.replace(at, 2, std::to_string(grade));
    return caption;
}

layerCardBookDetailView* layerCardBookDetailView::create(const CARD_DATA* card, int grade) {
    if (!card || grade < 1 || grade > kGrades)
        return nullptr;
    return gx::initialised(new layerCardBookDetailView(), &layerCardBookDetailView::InitView, *card, grade);
}

bool layerCardBookDetailView::InitView(const CARD_DATA& card, int grade) {
    if (!ZRLayer::init())
        return false;
    m_Card = card;
    m_nGrade = grade;
    setTouchEnabled(true);
    setTouchMode(gx::TouchMode::AllAtOnce);
    ZRGameData* data = ZRGameData::GetInst();
    m_pMain = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 0);
    Defaults::MakeSprite(m_pMain, ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                         gx::Point(0, 12));
    Defaults::MakeScale9Sprite(m_pMain, Common("nbox_011").c_str(), gx::Size(628, 649), gx::Point(0, 9), 0);
    m_pBack = ZR_Default::MakeTitleAndBackButton(m_pMain, ZRUTIL::GetResDir(12, "icon_065").c_str(), false);
    if (m_pBack)
        m_pBack->setName("btn.cardbookdetail.back");
    Defaults::MakeScale9Sprite(m_pMain, Common("nbox_012").c_str(), gx::Size(324, 325), gx::Point(142, 77.5f),
                               0);
    Defaults::MakeScale9Sprite(m_pMain, Common("bar 004").c_str(), gx::Size(383, 51),
                               gx::Point(139.5f, 247.5f), 0);
    Defaults::MakeScale9Sprite(m_pMain, Common("box 011").c_str(), gx::Size(134, 32), gx::Point(218, 250), 0);
    CardMarks::Make(m_pMain, m_pRarity, m_pMark);
    Defaults::MakeScale9Sprite(m_pMain, Common("box 003").c_str(), gx::Size(134, 32), gx::Point(218, 250), 0);
    Defaults::MakeSprite(m_pMain, Common("icon 006").c_str(), gx::Point(191.5f, 250.5f));
    m_pCost =
        Defaults::MakeLabelTTF(m_pMain, "", {.font = EFONT_ROLE_NUMBER, .size = 22}, gx::Point(229, 250));
    Defaults::MakeScale9Sprite(m_pMain, Common("box 011").c_str(), gx::Size(258, 367), gx::Point(-170, 87.5f),
                               0);
    const float statY[4] = {200.5f, 167.5f, 132.5f, 98.5f};
    const gx::Point captionAt[4] = {gx::Point(22.5f, 200), gx::Point(23, 166.5f), gx::Point(23.5f, 132),
                                    gx::Point(24, 98)};
    const int caption[4] = {97, 96, 98, 618};
    for (int i = 0; i < 4; ++i) {
        Defaults::MakeScale9Sprite(m_pMain, Common("nbox_010").c_str(), gx::Size(228, 31),
                                   gx::Point(182, statY[i]), 0);
        Defaults::MakeLabelTTF(m_pMain, caption[i], {.size = 22}, captionAt[i]);
        m_pStat[i] = Defaults::MakeLabelTTF(m_pMain, "", {.font = EFONT_ROLE_NUMBER, .size = 22},
                                            gx::Point(183, statY[i]));
    }
    const float buttonX[kGrades] = {-198.5f, 0, 199.5f};
    for (int i = 0; i < kGrades; ++i) {
        const bool reached = i < grade;
        const char* image = i == 0    ? "button_010"
                            : reached ? (i == 1 ? "button 006" : "button 005")
                                      : "button 005_2";
        m_pGrade[i] = ZR_Default::MakeScale9CButton(m_pMain, Common(image).c_str(), gx::Size(159, 60), 0,
                                                    gx::Point(buttonX[i], -269), {.size = 22});
        if (!m_pGrade[i])
            return false;
        m_pGrade[i]->setTag(i + 1);
        m_pGrade[i]->setTitleForState(GradeCaption(i + 1), gx::ControlState::Normal);
        m_pGrade[i]->setEnabled(reached);
    }
    Defaults::MakeScale9Sprite(m_pMain, Common("nbox_012").c_str(), gx::Size(603, 77), gx::Point(0, -175.5f),
                               0);
    Defaults::MakeSprite(m_pMain, Common("bar 003").c_str(), gx::Point(0, -122.5f));
    Defaults::MakeScale9Sprite(m_pMain, Common("box 003").c_str(), gx::Size(91, 32), gx::Point(-232.5f, -120),
                               0);
    Defaults::MakeLabelTTF(m_pMain, 26, {.size = 22}, gx::Point(-232.5f, -120));
    Defaults::MakeScale9Sprite(m_pMain, Common("box 003").c_str(), gx::Size(215, 32), gx::Point(-0.5f, -120),
                               0);
    m_pMagicName = Defaults::MakeLabelTTF(m_pMain, "", {.size = 22}, gx::Point(-0.5f, -120));
    Defaults::MakeScale9Sprite(m_pMain, Common("box 003").c_str(), gx::Size(91, 32), gx::Point(231.5f, -120),
                               0);
    Defaults::MakeSprite(m_pMain, Common("icon 028").c_str(), gx::Point(213.5f, -119));
    m_pMagicCost =
        Defaults::MakeLabelTTF(m_pMain, "", {.font = EFONT_ROLE_NUMBER, .size = 22}, gx::Point(248, -119.5f));
    m_pMagicExpl = Defaults::MakeLabelTTF(m_pMain, "", {.size = 20}, gx::Point(1, -181));
    if (m_pMagicExpl)
        m_pMagicExpl->setDimensions(gx::Size(600, 0));
    m_pPicture = ZRCellParts::MakePicture(m_pMain, "", kPictureAt, kPictureSize);
    if (m_pPicture)
        m_pPicture->setZOrder(1);
    m_pNameBox = Defaults::MakeScale9Sprite(m_pMain, Common("box 011").c_str(), gx::Size(243, 32),
                                            gx::Point(-169.5f, 253), 2);
    m_pName = Defaults::MakeLabelTTF(m_pMain, "", {.size = 24}, gx::Point(-169.5f, 253), 3);
    m_pOverlay = Defaults::MakeNodeFrame(m_pMain, gx::Point(0, 0), 6);
    m_pOverlay->setVisible(false);
    Defaults::MakeScale9Sprite(m_pOverlay, Common("box 011").c_str(), gx::Size(482, 68), gx::Point(0, 437),
                               0);
    m_pFullName = Defaults::MakeLabelTTF(m_pOverlay, "", {.size = 48}, gx::Point(0, 437));
    return RefreshData(grade);
}

bool layerCardBookDetailView::RefreshData(int g) {
    const CARD_DATA& c = m_Card;
    CardMarks::Show(m_pRarity, m_pMark, c.card_rarity, g);
    if (g < 1 || g > kGrades)
        return false;
    m_nShown = g;
    const int str[] = {c.max_str, c.max_str2, c.max_str3};
    const int hp[] = {c.max_hp, c.max_hp2, c.max_hp3};
    const int in[] = {c.max_int, c.max_int2, c.max_int3};
    const float spd[] = {c.max_spd, c.max_spd2, c.max_spd3};
    char text[64];
    ZRCellParts::SetText(m_pCost, std::to_string(c.card_cost));
    const int base[3] = {c.first_str, c.first_hp, c.first_int};
    const int* limit[3] = {str, hp, in};
    for (int i = 0; i < 3; ++i) {
        std::snprintf(text, sizeof text, "%d / %d", base[i], limit[i][g - 1]);
        ZRCellParts::SetText(m_pStat[i], text);
    }
    std::snprintf(text, sizeof text, "%0.2f / %0.2f", static_cast<double>(c.first_spd),
                  static_cast<double>(spd[g - 1]));
    ZRCellParts::SetText(m_pStat[3], text);
    MAGIC_DATA magic;
    if (g_pDataDB && g_pDataDB->GetMagicData(c.magic_no, magic)) {
        // The caption is a database text: an argument, never the format.
        const std::string cost = ZRUI::DisplayText(55) + " " + std::to_string(magic.magic_moral);
        std::string expl = g_pDataDB->GetTextFromID(magic.magic_expl_sq);
        expl = ZRUI::WithoutLineBreaks(expl);
        ZRCellParts::SetText(m_pMagicName, g_pDataDB->GetTextFromID(magic.magic_nm_sq));
        ZRCellParts::SetText(m_pMagicCost, cost);
        ZRCellParts::SetText(m_pMagicExpl, expl);
    } else {
        gx::log("layerCardBookDetailView: no magic %d for card %d", c.magic_no, c.card_sq);
    }
    // The graded picture by the game data's one rule, else the plain one.
    m_strPicture.clear();
    if (m_pPicture) {
        m_pPicture->stopAllActions();
        m_pPicture->setPosition(kPictureAt);
        const std::string graded = ZRUTIL::GetResDir(1, ZRCard::GradedImgName(c.card_img, g));
        const std::string plain = ZRUTIL::GetResDir(1, c.card_img);
        if (ZRCellParts::SetPicture(m_pPicture, graded, kPictureSize))
            m_strPicture = graded;
        else if (ZRCellParts::SetPicture(m_pPicture, plain, kPictureSize))
            m_strPicture = plain;
        m_pPicture->setVisible(true);
    }
    bool found = false;
    const std::string name = ZRUI::DisplayTextIfAny(c.card_nm_sq, found);
    ZRCellParts::SetText(m_pName, ZRUTIL::StringEllipsis(name.c_str(), 18));
    ZRCellParts::SetText(m_pFullName, name);
    m_Zoom.Set(m_pPicture, m_pNameBox, m_pName, m_pOverlay, RVP::GetGameCenter(), this,
               GX_CALL(layerCardBookDetailView::EndTouchActionOn));
    return true;
}

void layerCardBookDetailView::EndTouchActionOn() {
    m_Zoom.ShowOverlay();
}

void layerCardBookDetailView::onTouchesEnded(const gx::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const CardPictureZoom::EStep step = m_Zoom.Tap(touches.front()->getLocation());
    if (step == CardPictureZoom::NONE)
        return;
    SoundEffect::Player().PlaySE(0, false);
    if (step == CardPictureZoom::ZOOM_IN) {
        CardPictureZoom::SlideHubBars(false);
        for (gx::ControlButton* b : m_pGrade)
            if (b)
                b->setEnabled(false);
    } else if (step == CardPictureZoom::ZOOM_OUT) {
        CardPictureZoom::SlideHubBars(true);
        for (int i = 0; i < kGrades; ++i)
            if (m_pGrade[i])
                m_pGrade[i]->setEnabled(i < m_nGrade);
    }
}
