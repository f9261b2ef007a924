/*
 * Builds and runs the town page's header. The constructor creates the tabs, captions, side buttons
 * and alert marks, after which changeTown drives the switch to another town: setTownName swaps and
 * lays out the tabs, ChangeTopText updates the caption, and the home-only buttons are shown or
 * hidden. Two tab values are kept: m_eShownTab for the tab drawn as selected and m_eCurTab for the
 * caption, hint line and alerts. Timed events and the free-recruit notice share the employ tab's
 * alert, so DrawEventAlert and EnableFreeGacha each check the other's condition before stopping
 * it. Created nodes may be null and are tested before use.
 */
#include "town/objTimeBarTown.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

objTimeBarTown* g_pObjTimeBarTown = nullptr;

namespace {

// Language-folder pictures of the selected (wider) and the normal tab.
const char* const kSelectedTab[objTimeBarTown::kTabCount] = {"tnnew_004", "tnnew_005", "tnnew_003",
                                                             "tnnew_001", "tnnew_002"};
// Indexed by ETOWN_TOP_TYPE like the table above, so both must keep the order of that enum.
const char* const kNormalTab[objTimeBarTown::kTabCount] = {"tnnew_009", "tnnew_010", "tnnew_008", "tnnew_006",
                                                           "tnnew_007"};
const gx::Size kNormalSize(118, 55);
const gx::Size kSelectedSize(166, 63);
// Both alert points lie 15 points in from the right and top edges of their tab size: 118 - 103 and
// 55 - 40 here, 166 - 151 and 63 - 48 for the selected one. A change of tab size needs a matching
// change here.
const gx::Point kNormalAlert(103, 40);
const gx::Point kSelectedAlert(151, 48);
constexpr int kCaptionText = 400;

// One row per side button. The row index is also the button's tag and its index in m_pSide.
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
    return ZR_Default::MakeScale9CButton(parent, path.c_str(), size, 0, at, {.size = 24}, priority);
}

bool GiftsUnread() {
    return ZRGameData::GetInst()->m_nBadge[1] != 0;
}

} // namespace

// The shown and current tab are set before BuildTabs, which calls setTownName and so reads
// m_eShownTab. The captions start empty, and ChangeTopText fills them when a town other than home
// or one without a caption is first selected.
objTimeBarTown::objTimeBarTown(gx::Node* page, gx::Node* buttonFrame)
    : m_pPage(page), m_pButtonFrame(buttonFrame) {
    gx::Node::init();
    m_pBarFrame = Defaults::MakeNodeFrame(buttonFrame, gx::Point(0, 0));
    m_eShownTab = ETOWN_TOP_HOME;
    m_eCurTab = ETOWN_TOP_HOME;
    m_nTextState = kTextTips;
    BuildTabs();

    // The black copy first, so the white caption draws over it.
    m_pTopText[1] = Defaults::MakeLabelTTF(
        buttonFrame, "", {.font = EFONT_ROLE_BOX, .colour = gx::Color3B::black()}, gx::Point(2, 260));
    m_pTopText[0] = Defaults::MakeLabelTTF(buttonFrame, "", {.font = EFONT_ROLE_BOX}, gx::Point(0, 262));

    for (int i = 0; i < kSideCount; ++i) {
        m_pSide[i] = MakeButton(buttonFrame, kSide[i].image, kSide[i].size, kSide[i].position, 0);
        if (!m_pSide[i])
            continue;
        // All side buttons share one handler, so the tag carries which one was touched.
        m_pSide[i]->setTag(i);
        static const char* const kSideNames[kSideCount] = {"btn.town.event", "btn.town.facebook",
                                                           "btn.town.gifts"};
        m_pSide[i]->setName(kSideNames[i]);
        m_pSide[i]->addHandler(this, GX_CONTROL(objTimeBarTown::BtnClickSide), gx::ControlEvent::TouchDown);
    }
    m_pGiftMark =
        Defaults::MakeSprite(buttonFrame, ZRUTIL::GetResDir(11, "icon_107").c_str(), gx::Point(-247.5f, 10));
    if (m_pGiftMark)
        m_pGiftMark->setVisible(GiftsUnread());

    BuildHintLine();
    CheckTownEvent();
    // Runs after BuildTabs, since it switches the alert marks made there.
    DrawEventAlert();
}

objTimeBarTown::~objTimeBarTown() {
    // Cleared only if it still points to this bar, so destroying an old bar does not unpublish a
    // newer one.
    if (g_pObjTimeBarTown == this)
        g_pObjTimeBarTown = nullptr;
    for (gx::Node* node : {static_cast<gx::Node*>(m_pEventMark), static_cast<gx::Node*>(m_pSpeaker),
                           static_cast<gx::Node*>(m_pRandomText)}) {
        if (!node)
            continue;
        node->stopAllActions();
        node->release();
    }
    // Taken by reference so that the macro works on the array element itself and not on a copy.
    for (gx::Texture2D*& texture : m_pSpeakerTex)
        GX_SAFE_RELEASE(texture);
}

// Makes two buttons per tab, normal (s = 0) and selected (s = 1), each with its own alert mark and
// label. Switching tabs then only toggles visibility, and a blinking alert carries on with
// whichever button shows.
void objTimeBarTown::BuildTabs() {
    const std::string alert = ZRUTIL::GetResDir(11, "alert");
    for (int t = 0; t < kTabCount; ++t) {
        for (int s = 0; s < 2; ++s) {
            const bool selected = s == 1;
            gx::ControlButton* button =
                MakeButton(m_pButtonFrame, selected ? kSelectedTab[t] : kNormalTab[t],
                           selected ? kSelectedSize : kNormalSize, gx::Point(0, kTabY), kTabPriority);
            if (!button)
                continue;
            button->setTag(t);
            // By town; the normal and the wider selected tab share the name.
            static const char* const kTabNames[kTabCount] = {"btn.town.tab.commander",
                                                             "btn.town.tab.manufacture", "btn.town.tab.home",
                                                             "btn.town.tab.embassy", "btn.town.tab.employ"};
            button->setName(kTabNames[t]);
            // Exactly one button of each pair is visible: the selected one for home, the normal
            // one for the other tabs. This has to agree with the initial m_eShownTab, because
            // setTownName later touches only the old and the new tab.
            button->setVisible(selected == (t == ETOWN_TOP_HOME));
            const gx::Point at = selected ? kSelectedAlert : kNormalAlert;
            m_pAlert[t][s] = Defaults::MakeSprite(button, alert.c_str(), at, gx::Size(30, 30));
            m_pAlertLabel[t][s] =
                Defaults::MakeLabelTTF(button, "E", {.font = EFONT_ROLE_NUMBER, .size = 18}, at);
            if (m_pAlert[t][s])
                m_pAlert[t][s]->setVisible(false);
            if (m_pAlertLabel[t][s])
                m_pAlertLabel[t][s]->setVisible(false);
            (selected ? m_pTabSelected : m_pTab)[t] = button;
        }
    }
    // Home is already the shown tab, so this call skips the swap and only moves the buttons from x
    // 0 to their places.
    setTownName(ETOWN_VIEW_HOME);
}

// Town values and tab positions are numbered differently, so a town must pass through here before
// it indexes a tab array.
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

// Swaps the visible buttons only when the tab changes, but lays out the row on every call. It
// leaves m_eCurTab alone; ChangeTopText updates that.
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
    // A step is 117 between two normal tabs and 141 beside the selected one, the extra 24 being
    // half of the width difference 166 - 118. With home selected the centres are -257, -140, 1,
    // 142 and 259. With commander selected the row starts 24 further right, at -233, and still
    // ends at 259. Both buttons of a pair are moved, so the hidden one is in place when it is
    // shown.
    for (int j = 0; j < kTabCount; ++j) {
        for (gx::ControlButton* button : {m_pTab[j], m_pTabSelected[j]}) {
            if (button)
                button->setPosition(gx::Point(x, kTabY));
        }
        x += (j == tab || j + 1 == tab) ? 141 : 117;
    }
}

// The two lock values are handled first because they lie outside the tab range, where the check
// further down would drop them.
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
        for (gx::ControlButton* button : m_pHomeEV) {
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

// Brings every part of the header in line with the town. The tabs, gift mark and button visibility
// are set on each call, even when the town is unchanged, whereas ChangeTopText does nothing for
// the current tab.
void objTimeBarTown::changeTown(ETOWN_VIEWTYPE town) {
    if (town < ETOWN_VIEW_HOME || town > ETOWN_VIEW_MANUFACTURE) {
        gx::log("objTimeBarTown: town %d is unknown, the home town is shown", static_cast<int>(town));
        town = ETOWN_VIEW_HOME;
    }
    setTownName(town);
    const bool home = town == ETOWN_VIEW_HOME;
    if (m_pGiftMark)
        m_pGiftMark->setVisible(home && GiftsUnread());
    // Comes before the captions are shown, so that they appear with the new town's level.
    ChangeTopText(ConvetToTownViewType(town));
    for (gx::Label* label : m_pTopText) {
        if (label)
            label->setVisible(!home);
    }
    const bool buttons = home && !g_pTutorialMgr;
    for (gx::ControlButton* button : m_pSide) {
        if (button)
            button->setVisible(buttons);
    }
    for (gx::ControlButton* button : m_pHomeEV) {
        if (button)
            button->setVisible(buttons);
    }
}

void objTimeBarTown::ChangeTopText(ETOWN_TOP_TYPE tab) {
    if (tab == m_eCurTab || tab < 0 || tab >= kTabCount)
        return;
    // Stored before CheckTownEvent, as the hint line belongs to the tab held here.
    m_eCurTab = tab;
    CheckTownEvent();
    const ZRGameData* data = ZRGameData::GetInst();
    int level = 0;
    switch (tab) {
    case ETOWN_TOP_COMMANDER:
        level = data->comm_lvl;
        break;
    case ETOWN_TOP_MANUFACTURE:
        level = data->mnfc_lvl;
        break;
    case ETOWN_TOP_EMBASSY:
        level = data->emb_lvl;
        break;
    case ETOWN_TOP_EMPLOY:
        level = data->emp_lvl;
        break;
    default:
        // Hidden on the home tab: the caption stays as it was.
        return;
    }
    const std::string caption = ZRUTIL::FillText(ZRUI::DisplayText(kCaptionText), {level});
    // The white caption and its black copy must get the same string, or the shadow would not
    // match.
    for (gx::Label* label : m_pTopText) {
        if (label)
            label->setString(caption);
    }
}

// Can be called repeatedly: BlinkAlert ignores a tab already in the wanted state, so a running
// blink is not restarted. Home and embassy have no row in the table and get no event alert from
// here.
void objTimeBarTown::DrawEventAlert() {
    struct TabEvents {
        int tab;
        int first;
        int second; // 0: none
    };
    static const TabEvents kTabs[] = {{ETOWN_TOP_COMMANDER, kEventCommander, kEventCommander2},
                                      {ETOWN_TOP_MANUFACTURE, kEventManufacture, 0},
                                      {ETOWN_TOP_EMPLOY, kEventEmploy, 0}};
    bool currentActive = false;
    for (const TabEvents& t : kTabs) {
        // Commander blinks if either of its two event types is active. The test of t.second keeps
        // the placeholder 0 from being looked up as an event type.
        const bool active = IsTownEventActive(t.first) || (t.second && IsTownEventActive(t.second));
        if (t.tab == m_eCurTab)
            currentActive = active;
        if (active)
            BlinkAlert(t.tab, true);
        else if (!(t.tab == ETOWN_TOP_EMPLOY && m_bFreeGacha))
            BlinkAlert(t.tab, false);
    }
    // Events arrive after the bar was built: the tab shown follows them.
    if (m_eCurTab != ETOWN_TOP_HOME && m_eCurTab != ETOWN_TOP_EMBASSY &&
        currentActive != (m_nTextState == kTextEvent))
        CheckTownEvent();
}

// The flag is stored first, so a later DrawEventAlert keeps the alert while the notice is on.
// Switching the notice off during an active employ event leaves the alert blinking for that event.
void objTimeBarTown::EnableFreeGacha(bool on) {
    m_bFreeGacha = on;
    if (on || !IsTownEventActive(kEventEmploy))
        BlinkAlert(ETOWN_TOP_EMPLOY, on);
}

// The normal tab's mark stands for all four alert nodes, which BlinkAlert switches together. The
// caller must pass a valid tab, as the index is not checked here.
bool objTimeBarTown::AlertShown(int tab) const {
    return m_pAlert[tab][0] && m_pAlert[tab][0]->isVisible();
}

void objTimeBarTown::BlinkAlert(int tab, bool on) {
    // The range test has to come first, because AlertShown indexes the array with the tab.
    if (tab < 0 || tab >= kTabCount || AlertShown(tab) == on)
        return;
    for (int s = 0; s < 2; ++s) {
        for (gx::Node* node :
             {static_cast<gx::Node*>(m_pAlert[tab][s]), static_cast<gx::Node*>(m_pAlertLabel[tab][s])}) {
            if (!node)
                continue;
            // Old actions are stopped before a new loop starts, so two fades never run on one
            // node.
            node->stopAllActions();
            node->setVisible(on);
            if (on)
                ZR_Actions::FadeInDelayOutLoop(node, 0.5f, 1, 0.5f);
        }
    }
}

// Slots count from 1 and the array from 0: slot 2 uses m_pHomeEV[1] and y 90.5. The slot's old
// button is taken off the frame before the new one is made.
void objTimeBarTown::CreateGUIHomeEV(const std::string& picture, int slot, EHOME_EV_MOVE_PATH target) {
    if (slot < 1 || slot > kHomeEVCount) {
        gx::log("objTimeBarTown: home-event button %d is ignored", slot);
        return;
    }
    static const float kY[kHomeEVCount] = {209.5f, 90.5f, -35.5f};
    gx::ControlButton*& button = m_pHomeEV[slot - 1];
    if (button)
        button->removeFromParent();
    // The slot is overwritten even with null, so it does not keep pointing to the button just
    // removed.
    button = MakeButton(m_pButtonFrame, picture.c_str(), gx::Size(120, 111), gx::Point(252, kY[slot - 1]), 0);
    if (!button)
        return;
    button->setTag(target);
    button->setName("btn.town.homeevent" + std::to_string(slot));
    button->addHandler(this, GX_CONTROL(objTimeBarTown::BtnClickHomeEV), gx::ControlEvent::TouchDown);
    // Same rule as in changeTown, needed here because a button can be created while another town
    // is shown.
    button->setVisible(m_eCurTab == ETOWN_TOP_HOME && !g_pTutorialMgr);
}

// This getter and those below return null for an index out of range, and also for a node that was
// not created.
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

gx::Label* objTimeBarTown::GetAlertLabel(int tab, bool selected) const {
    return tab >= 0 && tab < kTabCount ? m_pAlertLabel[tab][selected ? 1 : 0] : nullptr;
}

gx::ControlButton* objTimeBarTown::GetHomeEVButton(int slot) const {
    return slot >= 1 && slot <= kHomeEVCount ? m_pHomeEV[slot - 1] : nullptr;
}

// Speaker textures are numbered from 1, so n = 6 reads the last element, m_pSpeakerTex[5].
gx::Texture2D* objTimeBarTown::GetSpeakerTexture(int n) const {
    return n >= 1 && n <= kSpeakerCount ? m_pSpeakerTex[n - 1] : nullptr;
}
