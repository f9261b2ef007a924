/*
 * Drives the town page frame by frame, from the state of its carousel. init builds the carousel,
 * the header bar, the button pictures of all towns and the three buttons; update then polls the
 * carousel's flags, hides the buttons when it starts to move and calls setPage when it settles.
 * setPage alone changes m_nTownShown, which decides the button pictures, the pages the buttons
 * open and whether the free-recruit display runs. It also queues the buttons that UpdateButtonRise
 * lifts into place over the following frames.
 */
#include "town/layerTownSelect.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "town/ListView.h"
#include "town/objTimeBarTown.h"
#include "ui/Defaults.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <string>

int layerTownSelect::s_nPageIndex = -1;

namespace {

// Resting places relative to the button frame, which sits at the game centre; a rise ends exactly
// here.
const gx::Point kButtonAt[layerTownSelect::kButtonCount] = {gx::Point(-208.5f, -241), gx::Point(1.5f, -219),
                                                            gx::Point(210.5f, -241)};
const gx::Size kButtonSize(203, 107);
// Frames between the left button's rise and the next one's.
constexpr int kRiseStagger = 5;
constexpr int kRiseFrames = 10;
// Tied to kRiseFrames and the factor 5 in UpdateButtonRise: 5 * (9 * 10 / 2) = 225, the value its
// formula would give for frame 0. Changing one alone makes the first step jump.
constexpr float kRiseDrop = 225;

// Towns count from 0 but pictures from 1: town 2, button 0 gives "town20_bt1".
std::string ButtonPicture(int town, int b) {
    return ZRUTIL::GetResDir(12, "town" + std::to_string(town) + "0_bt" + std::to_string(b + 1));
}

} // namespace

layerTownSelect* layerTownSelect::create() {
    return gx::initialised(new layerTownSelect());
}

bool layerTownSelect::init() {
    if (!ZRLayer::init())
        return false;
    scheduleUpdate();
    const gx::Point centre = RVP::GetGameCenter();
    m_pFrame = Defaults::MakeNodeFrame(this, centre);
    // Has to happen before the carousel is built, which starts from g_StreetCur. Resetting the
    // index keeps the request from being applied to the next page as well.
    if (s_nPageIndex != -1) {
        ListView::g_StreetCur = s_nPageIndex;
        s_nPageIndex = -1;
    }

    float height = kCellHeight;
    const float winHeight = RVP::GetRatioWinSize().height;
    // Screens taller than 960 give all their extra height to the carousel: 1136 makes the cell
    // 1136 + 670 - 960 = 846 high. Shorter ones keep 670.
    if (winHeight > 960)
        height = winHeight + kCellHeight - 960;
    m_pListView = new ListView(this, centre.x, centre.y + 12, kCellWidth, height,
                               gx::Size(kCellWidth, height), ListView::kRowCount, true);

    m_pButtonFrame = Defaults::MakeNodeFrame(this, centre, 1);
    m_pTimeBarTown = new objTimeBarTown(this, m_pButtonFrame);
    g_pObjTimeBarTown = m_pTimeBarTown;
    for (int t = 0; t < objTimeBarTown::kTabCount; ++t) {
        for (bool selected : {false, true}) {
            if (gx::ControlButton* tab = m_pTimeBarTown->GetTab(t, selected))
                tab->addHandler(this, GX_CONTROL(layerTownSelect::BtnTopMenu),
                                gx::ControlEvent::TouchUpInside);
        }
    }

    for (int t = 0; t < kTownCount; ++t) {
        for (int b = 0; b < kButtonCount; ++b) {
            m_pButtonImg[t][b] = gx::Scale9Sprite::create(ButtonPicture(t, b));
            if (m_pButtonImg[t][b]) {
                // A picture not in use by a button has no other owner, so this reference keeps it
                // for later town changes; the destructor gives it back.
                m_pButtonImg[t][b]->retain();
                m_pButtonImg[t][b]->setPreferredSize(kButtonSize);
            }
        }
    }

    const gx::ControlFn handlers[kButtonCount] = {
        GX_CONTROL(layerTownSelect::BtnLeftClickRequestTouchInsideUp),
        GX_CONTROL(layerTownSelect::BtnCenterClickRequestTouchInsideUp),
        GX_CONTROL(layerTownSelect::BtnRightClickRequestTouchInsideUp)};
    for (int b = 0; b < kButtonCount; ++b) {
        // Town 0 is only a starting picture: m_nTownShown is still -1, so the first setPage
        // replaces it whatever the town.
        m_pButton[b] = ZR_Default::MakeScale9CButton(m_pButtonFrame, ButtonPicture(0, b).c_str(), kButtonSize,
                                                     0, kButtonAt[b], {.size = 24});
        if (m_pButton[b]) {
            static const char* const kNames[kButtonCount] = {"btn.town.left", "btn.town.centre",
                                                             "btn.town.right"};
            m_pButton[b]->setName(kNames[b]);
            m_pButton[b]->addHandler(this, handlers[b], gx::ControlEvent::TouchDown);
        }
    }

    for (int b = 0; b < kButtonCount; ++b) {
        m_pRise[b] = nullptr;
        m_nRiseFrame[b] = 0;
    }
    m_nRiseState = 0;
    m_bFreeGacha = 0;
    // Tells the header bar only. m_bFreeGacha stays 0, and with it the employ town's left button
    // stays shut, until UpdateFreeGacha runs with that town shown.
    if (ZRGameData::GetInst()->GetEmployableTime() == 0)
        m_pTimeBarTown->EnableFreeGacha(true);
    return true;
}

layerTownSelect::~layerTownSelect() {
    unscheduleUpdate();
    GX_SAFE_RELEASE(m_pListView);
    // A newer page may already have published its own bar, so the pointer is cleared only while it
    // still names this one. The test must come before the release, which nulls m_pTimeBarTown.
    if (g_pObjTimeBarTown == m_pTimeBarTown)
        g_pObjTimeBarTown = nullptr;
    GX_SAFE_RELEASE(m_pTimeBarTown);
    for (auto& town : m_pButtonImg) {
        for (gx::Scale9Sprite*& picture : town)
            GX_SAFE_RELEASE(picture);
    }
}

int layerTownSelect::GetRow() const {
    return m_pListView ? m_pListView->m_nCurRow : -1;
}

gx::ControlButton* layerTownSelect::GetButton(int b) const {
    return b >= 0 && b < kButtonCount ? m_pButton[b] : nullptr;
}

gx::Scale9Sprite* layerTownSelect::GetButtonPicture(int town, int b) const {
    if (town < 0 || town >= kTownCount || b < 0 || b >= kButtonCount)
        return nullptr;
    return m_pButtonImg[town][b];
}

// Moves the carousel only; the buttons and the header bar follow when update calls setPage.
void layerTownSelect::setListViewPage(ETOWN_VIEWTYPE town) {
    if (!m_pListView)
        return;
    const int row = ListView::GetTownRow(town);
    m_pListView->m_nCurRow = row;
    m_pListView->SetListPos(row);
}

void layerTownSelect::update(float) {
    // Both run before the carousel is looked at, so buttons queued by setPage in this call take
    // their first step in the next frame.
    UpdateFreeGacha();
    UpdateButtonRise();
    if (!m_pListView)
        return;
    m_pListView->WrapEndRow();
    if (m_pListView->m_bMoving) {
        // The state check makes the hiding happen once per move rather than every frame.
        if (m_nRiseState != 1) {
            m_nRiseState = 1;
            for (gx::ControlButton* button : m_pButton) {
                if (button)
                    button->setVisible(false);
            }
        }
    } else if (m_pListView->m_bSettled) {
        // Clearing the flag makes each settle call setPage once. State 2 lets UpdateButtonRise
        // work; it returns to 0 by itself when the queue is empty.
        m_pListView->m_bSettled = false;
        m_nRiseState = 2;
        setPage(m_pListView->m_nCurRow);
    }
}

// Takes a carousel row, not a town index: rows 0 and 5, for example, show the same town. Settling
// on the town already shown keeps the pictures but plays the rise again.
void layerTownSelect::setPage(int row) {
    const int town = ListView::GetTownIndex(row);
    if (town < 0)
        return;
    for (int b = 0; b < kButtonCount; ++b) {
        gx::ControlButton* button = m_pButton[b];
        if (!button)
            continue;
        // A missing picture leaves the button with its last one.
        if (town != m_nTownShown && m_pButtonImg[town][b])
            button->setBackgroundForState(m_pButtonImg[town][b], gx::ControlState::Normal);
        button->setVisible(false);
        m_pRise[b] = button;
        // Negative counters are waiting time: the buttons start at 0, -5 and -10, so the last
        // appears 10 frames after the first.
        m_nRiseFrame[b] = -kRiseStagger * b;
    }
    // Set after the loop, which compares the new town with the old one.
    m_nTownShown = town;
    if (m_pTimeBarTown) {
        m_pTimeBarTown->setTownName(static_cast<ETOWN_VIEWTYPE>(town));
        m_pTimeBarTown->changeTown(static_cast<ETOWN_VIEWTYPE>(town));
    }
    // Only the countdown is hidden here; the badge is hidden by UpdateFreeGacha.
    if (town != ETOWN_VIEW_EMPLOY) {
        if (m_pFreeGachaBox)
            m_pFreeGachaBox->setVisible(false);
        if (m_pFreeGachaLabel)
            m_pFreeGachaLabel->setVisible(false);
    }
}

void layerTownSelect::UpdateButtonRise() {
    if (m_nRiseState == 0)
        return;
    bool queued = false;
    for (int b = 0; b < kButtonCount; ++b) {
        gx::ControlButton* button = m_pRise[b];
        if (!button)
            continue;
        queued = true;
        const int a = m_nRiseFrame[b];
        const float finalY = kButtonAt[b].y;
        if (a == 0) {
            button->setPosition(gx::Point(kButtonAt[b].x, finalY - kRiseDrop));
            button->setVisible(true);
        } else if (a > 0 && a < kRiseFrames) {
            // The gap shrinks by less each frame, so the button slows as it arrives: frame 1 gives
            // n = 8 and 180 below the goal, frame 2 gives 140, frame 8 gives 5 and frame 9 gives
            // 0.
            const int n = kRiseFrames - 1 - a;
            button->setPosition(
                gx::Point(kButtonAt[b].x, finalY - 5.0f * static_cast<float>(n * (n + 1) / 2)));
        }
        ++m_nRiseFrame[b];
        if (m_nRiseFrame[b] >= kRiseFrames)
            m_pRise[b] = nullptr;
    }
    // Reached one frame after the last button has left the queue.
    if (!queued)
        m_nRiseState = 0;
}

// Runs every frame, but makes its nodes only when first needed and then just shows or hides them.
void layerTownSelect::UpdateFreeGacha() {
    if (m_nTownShown != ETOWN_VIEW_EMPLOY) {
        if (m_pFreeGachaBadge)
            m_pFreeGachaBadge->setVisible(false);
        return;
    }
    const long t = ZRGameData::GetInst()->GetEmployableTime();
    if (t > 0) {
        if (!m_pFreeGachaBox)
            m_pFreeGachaBox =
                Defaults::MakeScale9Sprite(m_pButtonFrame, ZRUTIL::GetResDir(11, "box 011").c_str(),
                                           gx::Size(112, 26), gx::Point(-211, -172), 0);
        if (!m_pFreeGachaLabel)
            m_pFreeGachaLabel = Defaults::MakeLabelTTF(
                m_pButtonFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24}, gx::Point(-211, -171));
        if (m_pFreeGachaBox)
            m_pFreeGachaBox->setVisible(true);
        if (m_pFreeGachaLabel) {
            m_pFreeGachaLabel->setVisible(true);
            Defaults::SetTimeTTF2(m_pFreeGachaLabel, nullptr, t);
        }
        return;
    }
    // Entered once in a page's life, since nothing sets the flag back to 0. The same flag opens
    // the left button in OpenTownPage.
    if (!m_bFreeGacha) {
        if (m_pFreeGachaBox)
            m_pFreeGachaBox->setVisible(false);
        if (m_pFreeGachaLabel)
            m_pFreeGachaLabel->setVisible(false);
        if (!m_pFreeGachaBadge)
            m_pFreeGachaBadge = Defaults::MakeSprite(
                m_pButtonFrame, ZRUTIL::GetResDir(11, "icon_021").c_str(), gx::Point(-151, -186));
        m_bFreeGacha = 1;
        if (m_pTimeBarTown)
            m_pTimeBarTown->EnableFreeGacha(true);
    }
    if (m_pFreeGachaBadge)
        m_pFreeGachaBadge->setVisible(true);
}
