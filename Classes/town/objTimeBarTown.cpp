#include "town/objTimeBarTown.h"

#include "ZRUTIL.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

objTimeBarTown* g_pObjTimeBarTown = nullptr;

namespace {

// Language-folder pictures of the selected (wider) and the normal tab.
const char* const kSelectedTab[objTimeBarTown::kTabCount] = {"tnnew_004", "tnnew_005", "tnnew_003",
                                                             "tnnew_001", "tnnew_002"};
const char* const kNormalTab[objTimeBarTown::kTabCount] = {"tnnew_009", "tnnew_010", "tnnew_008", "tnnew_006",
                                                           "tnnew_007"};
const gx::Size kNormalSize(118, 55);
const gx::Size kSelectedSize(166, 63);
const gx::Point kNormalAlert(103, 40);
const gx::Point kSelectedAlert(151, 48);

struct SideLayout {
    const char* image;
    gx::Size size;
    gx::Point position;
};
const SideLayout kSide[objTimeBarTown::kSideCount] = {
    {"nicon_028", gx::Size(85, 113), gx::Point(-267.5f, 209.5f)},
    {"nicon_030", gx::Size(100, 102), gx::Point(-268, 90)},
    {"nicon_031", gx::Size(81, 108), gx::Point(-269.5f, -33)},
};

gx::ControlButton* MakeButton(gx::Node* parent, const char* image, const gx::Size& size, const gx::Point& at,
                              int priority) {
    const std::string path = ZRUTIL::GetResDir(12, image);
    return ZR_Default::MakeScale9CButton(parent, path.c_str(), size, 0, at, gx::Color3B::white(), priority,
                                         ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font24),
                                         EFONT_EFF_NONE);
}

} // namespace

objTimeBarTown::objTimeBarTown(gx::Node* page, gx::Node* buttonFrame)
    : m_pPage(page), m_pButtonFrame(buttonFrame) {
    gx::Node::init();
    m_pBarFrame = Defaults::MakeNodeFrame(buttonFrame, gx::Point(0, 0));
    m_eShownTab = ETOWN_TOP_HOME;
    const std::string alert = ZRUTIL::GetResDir(11, "alert");
    for (int t = 0; t < kTabCount; ++t) {
        for (int s = 0; s < 2; ++s) {
            const bool selected = s == 1;
            gx::ControlButton* button =
                MakeButton(buttonFrame, selected ? kSelectedTab[t] : kNormalTab[t],
                           selected ? kSelectedSize : kNormalSize, gx::Point(0, kTabY), kTabPriority);
            if (!button)
                continue;
            button->setTag(t);
            button->setVisible(selected == (t == ETOWN_TOP_HOME));
            const gx::Point at = selected ? kSelectedAlert : kNormalAlert;
            m_pAlert[t][s] = Defaults::MakeSprite(button, alert.c_str(), at, gx::Size(30, 30));
            m_pAlertLabel[t][s] = Defaults::MakeLabelTTF(button, "E", ZR_Default::s_FontNameNumber,
                                                         static_cast<float>(ZR_Default::s_Font18),
                                                         gx::Color3B::white(), at, 0x11, EFONT_EFF_NONE);
            if (m_pAlert[t][s])
                m_pAlert[t][s]->setVisible(false);
            if (m_pAlertLabel[t][s])
                m_pAlertLabel[t][s]->setVisible(false);
            (selected ? m_pTabSelected : m_pTab)[t] = button;
        }
    }
    setTownName(ETOWN_VIEW_HOME);
    for (int i = 0; i < kSideCount; ++i) {
        m_pSide[i] = MakeButton(buttonFrame, kSide[i].image, kSide[i].size, kSide[i].position, 0);
        if (m_pSide[i])
            m_pSide[i]->setTag(i);
    }
}

objTimeBarTown::~objTimeBarTown() {
    if (g_pObjTimeBarTown == this)
        g_pObjTimeBarTown = nullptr;
}

ETOWN_TOP_TYPE objTimeBarTown::ConvetToTownViewType(ETOWN_VIEWTYPE town) {
    switch (town) {
    case ETOWN_VIEW_HOME:
        return ETOWN_TOP_HOME;
    case ETOWN_VIEW_EMBASSY:
        return ETOWN_TOP_EMBASSY;
    case ETOWN_VIEW_EMPLOY:
        return ETOWN_TOP_EMPLOY;
    case ETOWN_VIEW_COMMANDER:
        return ETOWN_TOP_COMMANDER;
    case ETOWN_VIEW_MANUFACTURE:
        return ETOWN_TOP_MANUFACTURE;
    }
    return ETOWN_TOP_HOME;
}

void objTimeBarTown::setTownName(ETOWN_VIEWTYPE town) {
    const ETOWN_TOP_TYPE tab = ConvetToTownViewType(town);
    if (tab != m_eShownTab) {
        if (m_pTabSelected[m_eShownTab])
            m_pTabSelected[m_eShownTab]->setVisible(false);
        if (m_pTab[m_eShownTab])
            m_pTab[m_eShownTab]->setVisible(true);
        if (m_pTabSelected[tab])
            m_pTabSelected[tab]->setVisible(true);
        if (m_pTab[tab])
            m_pTab[tab]->setVisible(false);
        m_eShownTab = tab;
    }
    // The selected tab is wider: the steps next to it are longer.
    float x = tab == ETOWN_TOP_COMMANDER ? -233 : -257;
    for (int j = 0; j < kTabCount; ++j) {
        for (gx::ControlButton* button : {m_pTab[j], m_pTabSelected[j]}) {
            if (button)
                button->setPosition(gx::Point(x, kTabY));
        }
        x += (j == tab || j + 1 == tab) ? 141 : 117;
    }
}

void objTimeBarTown::SetEnableBtn(ETOWN_TOP_TYPE value) {
    if (value == ETOWN_TOP_NONE || value == ETOWN_TOP_ALL) {
        const bool on = value == ETOWN_TOP_ALL;
        for (int t = 0; t < kTabCount; ++t) {
            for (gx::ControlButton* button : {m_pTab[t], m_pTabSelected[t]}) {
                if (button)
                    button->setEnabled(on);
            }
        }
        for (gx::ControlButton* button : m_pSide) {
            if (button)
                button->setEnabled(on);
        }
        return;
    }
    if (value < 0 || value >= kTabCount)
        return;
    for (int t = 0; t < kTabCount; ++t) {
        for (gx::ControlButton* button : {m_pTab[t], m_pTabSelected[t]}) {
            if (button)
                button->setEnabled(t == value);
        }
    }
}

gx::ControlButton* objTimeBarTown::GetTab(int tab, bool selected) const {
    if (tab < 0 || tab >= kTabCount)
        return nullptr;
    return selected ? m_pTabSelected[tab] : m_pTab[tab];
}

gx::ControlButton* objTimeBarTown::GetSideButton(int slot) const {
    return slot >= 0 && slot < kSideCount ? m_pSide[slot] : nullptr;
}

gx::Sprite* objTimeBarTown::GetAlertMark(int tab, bool selected) const {
    return tab >= 0 && tab < kTabCount ? m_pAlert[tab][selected ? 1 : 0] : nullptr;
}

void objTimeBarTown::changeTown(ETOWN_VIEWTYPE town) {
    setTownName(town);
    const bool home = town == ETOWN_VIEW_HOME && !g_pTutorialMgr;
    for (gx::ControlButton* button : m_pSide) {
        if (button)
            button->setVisible(home);
    }
    for (gx::ControlButton* button : m_pHomeEV) {
        if (button)
            button->setVisible(home);
    }
}

void objTimeBarTown::EnableFreeGacha(bool on) {
    for (int s = 0; s < 2; ++s) {
        if (m_pAlert[ETOWN_TOP_EMPLOY][s])
            m_pAlert[ETOWN_TOP_EMPLOY][s]->setVisible(on);
        if (m_pAlertLabel[ETOWN_TOP_EMPLOY][s])
            m_pAlertLabel[ETOWN_TOP_EMPLOY][s]->setVisible(on);
    }
}

void objTimeBarTown::CreateGUIHomeEV(const std::string& picture, int slot, EHOME_EV_MOVE_PATH target) {
    if (slot < 1 || slot > kHomeEVCount)
        return;
    static const float kY[kHomeEVCount] = {209.5f, 90.5f, -35.5f};
    gx::ControlButton*& button = m_pHomeEV[slot - 1];
    if (button)
        button->removeFromParent();
    button = MakeButton(m_pButtonFrame, picture.c_str(), gx::Size(120, 111), gx::Point(252, kY[slot - 1]), 0);
    if (!button)
        return;
    button->setTag(target);
    button->setVisible(m_eShownTab == ETOWN_TOP_HOME);
}

gx::ControlButton* objTimeBarTown::GetHomeEVButton(int slot) const {
    return slot >= 1 && slot <= kHomeEVCount ? m_pHomeEV[slot - 1] : nullptr;
}
