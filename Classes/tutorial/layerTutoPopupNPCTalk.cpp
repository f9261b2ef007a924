/*
 * Builds the popup's nodes once in init and afterwards only shows, hides and moves them according
 * to a row of the layout table. UpdateText and UpdatePageText look up the row of the current step
 * and hand it to ShowText, which switches the layout first and then writes the label and the
 * button caption. EnableInputTouch trades the tap area for the layer's own touches; onTouchBegan
 * then arms a drag on the unit node and onTouchMoved turns a long enough one into NextStep. Both
 * touch handlers read the step afresh from g_pTutorialMgr, so a drag counts only while the
 * tutorial stands at one of the two drag steps.
 */
#include "tutorial/layerTutoPopupNPCTalk.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "tutorial/TutoPictures.h"
#include "tutorial/TutoTalkTexts.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/Touch.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cmath>

namespace {

// Shared by the tap area and the button, of which a layout shows one at a time.
constexpr int kTapPriority = -3;
// Values of m_eTutorialSQ at which a drag is watched: at 34 the finger has to rise, at 39 to fall.
constexpr int kDragUpStep = 34;
constexpr int kDragDownStep = 39;

// One placement of the popup's parts. The points are offsets within m_pFrame, which init puts at
// the game centre.
struct Layout {
    int box; // 0 the big box ("nbox_007"), 1 "nbox_006", 2 "nbox_005"
    gx::Point boxAt;
    gx::Point labelAt;
    gx::Size labelBox;
    bool centred;
    gx::Point markerAt;
    gx::Point pictureAt;
    gx::Point buttonAt;
};

// The index is the layout number that the text rows and ChangeGUIMode use, so the order matters.
// Rows 0 and 1 leave markerAt empty and the others leave buttonAt empty, because that part is
// hidden there.
const Layout kLayouts[layerTutoPopupNPCTalk::kLayoutCount] = {
    {0, {0, 12}, {0, 76}, {545, 180}, true, {}, {192, -94.5f}, {-119, -123}},
    {0, {0, -281}, {0, -242}, {545, 200}, true, {}, {191, -53.5f}, {0, -416}},
    {1, {0, 222.5f}, {-62, 221.5f}, {432, 197}, false, {110, 139}, {232, 180.5f}, {}},
    {1, {0, -93.5f}, {-62, -69}, {432, 144}, false, {110, -177}, {232, -135.5f}, {}},
    {1, {0, -346.5f}, {-62, -347.5f}, {432, 197}, false, {110, -430}, {232, -388.5f}, {}},
    {2, {0, 75}, {-105, 71}, {360, 110}, false, {113, 40}, {232, 78.5f}, {}},
    {2, {0, -128}, {-69, -131.5f}, {432, 117}, false, {113, -164}, {232, -125.5f}, {}},
    {2, {0, -216}, {-69, -218.5f}, {432, 117}, false, {113, -251}, {232, -212.5f}, {}},
    {2, {0, -248}, {-69, -251.5f}, {432, 117}, false, {113, -283}, {232, -244.5f}, {}},
    {2, {0, -401}, {-69, -405.5f}, {432, 117}, false, {113, -437}, {232, -398.5f}, {}},
};

// Indexed by Layout::box and in the order of m_pBox; a reorder has to reach the box numbers in
// kLayouts too.
const char* const kBoxes[3] = {"nbox_007", "nbox_006", "nbox_005"};

} // namespace

layerTutoPopupNPCTalk* layerTutoPopupNPCTalk::create() {
    return gx::initialised(new layerTutoPopupNPCTalk(), &layerTutoPopupNPCTalk::init);
}

bool layerTutoPopupNPCTalk::init() {
    if (!ZRLayer::init())
        return false;
    setZOrder(kZOrder);
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    // The places given to the boxes, the picture and the marker here are provisional;
    // ChangeGUIMode(0) at the end of init sets the real ones.
    for (int i = 0; i < 3; ++i)
        m_pBox[i] =
            Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(19, kBoxes[i]).c_str(), gx::Point(0, 12));
    m_pPicture =
        Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "nc_sd2_2").c_str(), gx::Point(197.5f, -95));
    m_pLabel =
        Defaults::MakeLabelTTF(m_pFrame, "", ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font28),
                               gx::Color3B::white(), gx::Point(0, 54), 0x11, EFONT_EFF_NONE);
    // Text id 0 leaves the button without a caption until ShowText gets a row that names one.
    m_pButton = ZR_Default::MakeScale9CButton(m_pFrame, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                              gx::Size(312, 94), 0, gx::Point(-119, -123),
                                              gx::Color3B::white(), kTapPriority, ZR_Default::s_FontName,
                                              static_cast<float>(ZR_Default::s_Font28), EFONT_EFF_NONE);
    m_pMarker =
        Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(19, "nbutton_001").c_str(), gx::Point(197.5f, -95));
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    m_pTapArea = ZR_Default::MakeIconButton(m_pFrame, gx::Rect(0, 0, 1, 1), win, gx::Point(0, 0));
    if (m_pTapArea) {
        m_pTapArea->setName("btn.talk.tap");
        m_pTapArea->setTouchPriority(kTapPriority);
    }
    if (m_pButton)
        m_pButton->setName("btn.talk.next");
    // Has to follow the creation of the nodes: ChangeGUIMode skips null members, so an earlier
    // call would leave them unplaced.
    ChangeGUIMode(0);
    StartAction();
    return true;
}

// Applies one row of kLayouts; a number outside the table leaves m_nLayout and the nodes as they
// were. With layout 3, for example, box 1 ("nbox_006") shows at (0, -93.5), the marker at (110,
// -177) and the tap area are on, and the button is hidden.
void layerTutoPopupNPCTalk::ChangeGUIMode(int layout) {
    if (layout < 0 || layout >= kLayoutCount) {
        gx::log("Out of Range... EPOPUP_NPCTALK_KIND_CENTER");
        return;
    }
    m_nLayout = layout;
    const Layout& l = kLayouts[layout];
    for (int i = 0; i < 3; ++i) {
        if (!m_pBox[i])
            continue;
        m_pBox[i]->setVisible(i == l.box);
        m_pBox[i]->setPosition(l.boxAt);
    }
    const bool big = l.box == 0;
    if (m_pLabel) {
        m_pLabel->setPosition(l.labelAt);
        m_pLabel->setDimensions(l.labelBox);
        m_pLabel->setHorizontalAlignment(l.centred ? gx::TextHAlignment::Center : gx::TextHAlignment::Left);
        m_pLabel->setVerticalAlignment(gx::TextVAlignment::Center);
    }
    if (m_pPicture)
        m_pPicture->setPosition(l.pictureAt);
    if (m_pMarker) {
        m_pMarker->setVisible(!big);
        m_pMarker->setPosition(l.markerAt);
    }
    if (m_pTapArea)
        m_pTapArea->setVisible(!big);
    if (m_pButton) {
        m_pButton->setVisible(big);
        m_pButton->setPosition(l.buttonAt);
    }
    StartAction();
}

// Without a tutorial manager the step counts as 0 and the table is asked for that row.
void layerTutoPopupNPCTalk::UpdateText() {
    const int step = g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0;
    if (const TutoTalkText* row = TutoTalkTexts::Find(step))
        ShowText(row->text, row->layout, row->button);
}

// The page tutorial has its own manager, step counter and lookup, so the two step numberings stay
// apart.
void layerTutoPopupNPCTalk::UpdatePageText() {
    const int step = g_pPageTutorialMgr ? g_pPageTutorialMgr->m_ePageTutorialSQ : 0;
    if (const TutoTalkText* row = TutoTalkTexts::FindPage(step))
        ShowText(row->text, row->layout, row->button);
}

// kLayoutKeep leaves the popup where the previous step put it. A layout that ChangeGUIMode refuses
// still gets its text written, in the old placement. A button id of 0 keeps the earlier caption.
void layerTutoPopupNPCTalk::ShowText(int text, int layout, int button) {
    if (layout != TutoTalkText::kLayoutKeep)
        ChangeGUIMode(layout);
    if (m_pLabel)
        m_pLabel->setString(ZRUI::DisplayTextLF(text));
    if (button != 0 && m_pButton)
        m_pButton->setTitleForState(ZRUI::DisplayText(button), gx::ControlState::Normal);
}

// The offset suits a parent whose origin lies in the middle of the window: with 640 by 960 points
// the layer goes to (-320, -480).
void layerTutoPopupNPCTalk::SetCenter(bool centred) {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    setPosition(centred ? gx::Point(0, 0) : gx::Point(-win.width / 2, -win.height / 2));
}

void layerTutoPopupNPCTalk::StartAction() {
    TutoPictures::Blink(m_pMarker);
}

// Switching on at a step other than the two drag steps only disables the tap area and leaves the
// layer's touch state alone. Switching off also disarms a drag in progress, so a half-finished one
// can't advance the tutorial later.
void layerTutoPopupNPCTalk::EnableInputTouch(bool on) {
    if (on) {
        if (m_pTapArea)
            m_pTapArea->setEnabled(false);
        const int step = g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0;
        if (step == kDragUpStep || step == kDragDownStep)
            setTouchEnabled(true);
        return;
    }
    setTouchEnabled(false);
    m_bDragArmed = false;
    if (m_pTapArea)
        m_pTapArea->setEnabled(true);
}

// Arms a drag only when the touch starts on the unit node. Positions are measured from the node's
// anchor, and the test takes that as its middle: a node of 200 by 100 accepts x from -100 to 100
// and y from -50 to 50.
bool layerTutoPopupNPCTalk::onTouchBegan(gx::Touch* touch) {
    m_bDragArmed = false;
    const int step = g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0;
    if (!m_pUnitNode || !touch || (step != kDragUpStep && step != kDragDownStep))
        return false;
    const gx::Point at = m_pUnitNode->convertToNodeSpaceAR(touch->getLocation());
    const gx::Size size = m_pUnitNode->getContentSize();
    if (std::fabs(at.x) > size.width / 2 || std::fabs(at.y) > size.height / 2)
        return false;
    m_bDragArmed = true;
    // Kept in the unit node's coordinates, the same space onTouchMoved measures in, so the drag
    // distance is in the node's units and follows its scale.
    m_DragStart = at;
    return true;
}

// Advances once the finger has moved more than kDragDistance in the direction of the step: at step
// 34 a move from y 10 to y 31 gives 21 and counts, while exactly 20 does not. The drag is disarmed
// before NextStep, so further moves of the same touch can't advance a second step.
void layerTutoPopupNPCTalk::onTouchMoved(gx::Touch* touch) {
    if (!m_bDragArmed || !m_pUnitNode || !touch || !g_pTutorialMgr)
        return;
    const float dy = m_pUnitNode->convertToNodeSpaceAR(touch->getLocation()).y - m_DragStart.y;
    const int step = g_pTutorialMgr->m_eTutorialSQ;
    if (step == kDragUpStep && dy > kDragDistance) {
        m_bDragArmed = false;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    } else if (step == kDragDownStep && dy < -kDragDistance) {
        m_bDragArmed = false;
        // The second drag is the last use of the node, which is not retained, so the pointer is
        // dropped before NextStep changes anything. onTouchBegan then refuses touches until
        // setUnitNode is called again.
        m_pUnitNode = nullptr;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    }
}
