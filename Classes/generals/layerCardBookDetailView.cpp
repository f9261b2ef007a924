#include "generals/layerCardBookDetailView.h"

#include "ZRUTIL.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRSQLite.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>
#include <string>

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
    auto* view = new layerCardBookDetailView();
    if (!view->init() || !view->InitView(*card, grade)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool layerCardBookDetailView::InitView(const CARD_DATA& card, int grade) {
    m_Card = card;
    m_nGrade = grade;
    Defaults::MakeScale9Sprite(this, ZRUI::CommonImage("nbox_011").c_str(), gx::Size(628, 649),
                               gx::Point(0, 9), 0);
    m_pBack = ZR_Default::MakeTitleAndBackButton(this, ZRUTIL::GetResDir(12, "icon_065").c_str(), false);
    if (m_pBack)
        m_pBack->setName("btn.cardbookdetail.back");
    const gx::Color3B white(255, 255, 255);
    m_pCost = Defaults::MakeLabelTTF(this, "", ZR_Default::s_FontNameNumber, ZR_Default::s_Font22, white,
                                     gx::Point(229, 250), 0x11, EFONT_EFF_NONE);
    const float statY[4] = {200.5f, 167.5f, 132.5f, 98.5f};
    for (int i = 0; i < 4; ++i)
        m_pStat[i] = Defaults::MakeLabelTTF(this, "", ZR_Default::s_FontNameNumber, ZR_Default::s_Font22,
                                            white, gx::Point(183, statY[i]), 0x11, EFONT_EFF_NONE);
    const float buttonX[kGrades] = {-198.5f, 0, 199.5f};
    for (int i = 0; i < kGrades; ++i) {
        const bool reached = i < grade;
        const char* image = i == 0    ? "button_010"
                            : reached ? (i == 1 ? "button 006" : "button 005")
                                      : "button 005_2";
        m_pGrade[i] = ZR_Default::MakeScale9CButton(
            this, ZRUI::CommonImage(image).c_str(), gx::Size(159, 60), 0, gx::Point(buttonX[i], -269), white,
            ZR_Default::s_FontName, ZR_Default::s_Font22, EFONT_EFF_NONE);
        if (!m_pGrade[i])
            return false;
        m_pGrade[i]->setTag(i + 1);
        m_pGrade[i]->setTitleForState(GradeCaption(i + 1), gx::ControlState::Normal);
        m_pGrade[i]->setEnabled(reached);
    }
    Defaults::MakeScale9Sprite(this, ZRUI::CommonImage("nbox_012").c_str(), gx::Size(603, 77),
                               gx::Point(0, -175.5f), 0);
    m_pMagicName = Defaults::MakeLabelTTF(this, "", ZR_Default::s_FontName, ZR_Default::s_Font22, white,
                                          gx::Point(-0.5f, -120), 0x11, EFONT_EFF_NONE);
    m_pMagicCost = Defaults::MakeLabelTTF(this, "", ZR_Default::s_FontNameNumber, ZR_Default::s_Font22, white,
                                          gx::Point(248, -119.5f), 0x11, EFONT_EFF_NONE);
    m_pMagicExpl = Defaults::MakeLabelTTF(this, "", ZR_Default::s_FontName, ZR_Default::s_Font20, white,
                                          gx::Point(0, -181), 0x11, EFONT_EFF_NONE);
    return RefreshData(grade);
}

bool layerCardBookDetailView::RefreshData(int g) {
    if (g < 1 || g > kGrades)
        return false;
    m_nShown = g;
    const CARD_DATA& c = m_Card;
    const int str[] = {c.max_str, c.max_str2, c.max_str3};
    const int hp[] = {c.max_hp, c.max_hp2, c.max_hp3};
    const int in[] = {c.max_int, c.max_int2, c.max_int3};
    const float spd[] = {c.max_spd, c.max_spd2, c.max_spd3};
    char text[64];
    std::snprintf(text, sizeof text, "%d", c.card_cost);
    if (m_pCost)
        m_pCost->setString(text);
    const int base[3] = {c.first_str, c.first_hp, c.first_int};
    const int* limit[3] = {str, hp, in};
    for (int i = 0; i < 3; ++i) {
        std::snprintf(text, sizeof text, "%d / %d", base[i], limit[i][g - 1]);
        if (m_pStat[i])
            m_pStat[i]->setString(text);
    }
    std::snprintf(text, sizeof text, "%0.2f / %0.2f", c.first_spd, spd[g - 1]);
    if (m_pStat[3])
        m_pStat[3]->setString(text);
    MAGIC_DATA magic;
    if (g_pDataDB && g_pDataDB->GetMagicData(c.magic_no, magic)) {
        // The caption is a database text: an argument, never the format.
        const std::string cost = ZRUI::DisplayText(55) + " " + std::to_string(magic.magic_moral);
        std::string expl = g_pDataDB->GetTextFromID(magic.magic_expl_sq);
        for (size_t at; (at = expl.find("\\n")) != std::string::npos;)
            expl.erase(at, 2);
        for (size_t at; (at = expl.find('\n')) != std::string::npos;)
            expl.erase(at, 1);
        if (m_pMagicName)
            m_pMagicName->setString(g_pDataDB->GetTextFromID(magic.magic_nm_sq));
        if (m_pMagicCost)
            m_pMagicCost->setString(cost);
        if (m_pMagicExpl)
            m_pMagicExpl->setString(expl);
    } else {
        gx::log("layerCardBookDetailView: no magic %d for card %d", c.magic_no, c.card_sq);
    }
    return true;
}
