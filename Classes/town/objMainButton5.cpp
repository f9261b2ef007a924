// objMainButton5: the buttons, the highlight, the slide and the badge. The
// news ticker is in objMainButton5Ticker.cpp.

#include "town/objMainButton5.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "network/ZRRequestAPI.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <string>

objMainButton5* g_pObjMainButton5 = nullptr;

namespace {

constexpr int kSlideActionTag = 0x1b15;

// The order of the rows matters: a row's index becomes its button's tag, which Btn turns back into
// an EOBJ_BUTTON5_NAME.
struct ButtonLayout {
    const char* image;
    float x;
    float width;
    const char* name; // the node name scripts tap
};

// Kind 12 (language folder) pictures; the selected state adds "_1".
const ButtonLayout kButtons[objMainButton5::kButtonCount] = {
    {"foot_003", -267, 108, "btn.hub.town"},  {"foot_004", -160, 109, "btn.hub.story"},
    {"foot_005", -53, 109, "btn.hub.battle"}, {"foot_006", 54, 108, "btn.hub.recruit"},
    {"foot_007", 161, 109, "btn.hub.shop"},   {"foot_008", 268, 108, "btn.hub.etc"},
};
constexpr float kButtonY = -420;
constexpr float kButtonHeight = 118;

} // namespace

objMainButton5::~objMainButton5() {
    // Only the published bar clears the pointer; another instance leaves it as it is.
    if (g_pObjMainButton5 == this)
        g_pObjMainButton5 = nullptr;
    // Gives back the reference taken by the retain in init.
    GX_SAFE_RELEASE(m_pTickerAPI);
}

void objMainButton5::init(gx::Node* parent, const gx::Point& position, int z) {
    m_pParent = parent;
    m_HomePos = position;
    m_pFrame = Defaults::MakeNodeFrame(parent, position, z);

    // The ticker's strip; a missing one stands in at the strip's size.
    Defaults::MakeSpriteOrStandIn(m_pFrame, ZRUTIL::GetResDir(11, "foot_002").c_str(), gx::Point(0, kTickerY),
                                  gx::Size(640, 44));
    m_pTickerLabel = Defaults::MakeLabelTTF(m_pFrame, 0, {.size = 30, .alignment = 0x10},
                                            gx::Point(kTickerStartX, kTickerY));

    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonLayout& b = kButtons[i];
        const std::string image = ZRUTIL::GetResDir(12, b.image);
        gx::ControlButton* button =
            ZR_Default::MakeScale9CButton(m_pFrame, image.c_str(), gx::Size(b.width, kButtonHeight), 0,
                                          gx::Point(b.x, kButtonY), {.size = 24}, 0);
        // A button that could not be made leaves its slot null, so code that walks or indexes
        // m_pButtons has to test for it.
        if (!button)
            continue;
        button->setZoomOnTouchDown(false);
        button->setTag(i);
        button->setName(b.name);
        const std::string selected = ZRUTIL::GetResDir(12, std::string(b.image) + "_1");
        // Without the selected picture the button still works, but no picture of its own marks the
        // selection.
        if (gx::Scale9Sprite* picture = gx::Scale9Sprite::create(selected))
            button->setBackgroundForState(picture, gx::ControlState::Selected);
        button->addHandler(this, GX_CONTROL(objMainButton5::Btn), gx::ControlEvent::TouchUpInside);
        m_pButtons[i] = button;
    }

    m_pBadge =
        Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "alert").c_str(), gx::Point(297.5f, -383.5f));
    m_pBadgeLabel = Defaults::MakeLabelTTF(m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                           gx::Point(297, -383.5f));

    // Both values must be set before SelectBtn: -1 differs from each button, so the first
    // selection is not taken for a repeat, and EOBJ_BUTTON5_ALL keeps the enable check from
    // refusing it.
    m_nSelected = -1;
    m_eEnableBtn = EOBJ_BUTTON5_ALL;
    SelectBtn(EOBJ_BUTTON5_TOWN);
    m_bTickerRunning = false;
    m_nTickerIndex = 0;

    const int* badge = ZRGameData::GetInst()->m_nBadge;
    if (badge[1] || badge[2] || badge[3]) {
        UpdateTTFNoticeETC();
    } else {
        // With all three counters at zero, the badge and its number are hidden together, the state
        // UpdateTTFNoticeETC expects.
        if (m_pBadge)
            m_pBadge->setVisible(false);
        if (m_pBadgeLabel)
            m_pBadgeLabel->setVisible(false);
    }

    // The ticker never takes the screens' request slot.
    m_pTickerAPI = ZRRequestAPI::Create();
    // The reference is held until the destructor. The client has to be handed over before
    // sendUpdateTicker, so that the first request already goes through it.
    m_pTickerAPI->retain();
    m_TickerRequest.UseClient(m_pTickerAPI);
    sendUpdateTicker();
}

gx::ControlButton* objMainButton5::GetBtn(EOBJ_BUTTON5_NAME n) const {
    // Out-of-range values give null; SelectBtn relies on this when m_nSelected is still -1.
    return n >= 0 && n < kButtonCount ? m_pButtons[n] : nullptr;
}

void objMainButton5::SelectBtn(EOBJ_BUTTON5_NAME n) {
    if (n < 0 || n >= kButtonCount || n == m_nSelected)
        return;
    // Only a button that may act takes the highlight.
    if (m_eEnableBtn == EOBJ_BUTTON5_NONE || (m_eEnableBtn != EOBJ_BUTTON5_ALL && m_eEnableBtn != n))
        return;
    if (gx::ControlButton* old = GetBtn(static_cast<EOBJ_BUTTON5_NAME>(m_nSelected)))
        old->setSelected(false);
    // The selection is recorded even if the button is missing, so the next call still knows which
    // one was last.
    if (m_pButtons[n])
        m_pButtons[n]->setSelected(true);
    m_nSelected = n;
}

void objMainButton5::Btn(gx::Ref* sender, unsigned) {
    // The tag is the table index given in init; a sender that is not a node is ignored.
    if (auto* button = dynamic_cast<gx::Node*>(sender))
        SelectBtn(static_cast<EOBJ_BUTTON5_NAME>(button->getTag()));
}

void objMainButton5::EnableAction(bool show) {
    if (!m_pFrame)
        return;
    // The opposite of the top bar: subtracting from y moves this one down.
    const gx::Point target = show ? m_HomePos : m_HomePos - gx::Point(0, kSlideDepth);
    // A new slide replaces one still running, so the last call decides where the bar ends.
    m_pFrame->stopActionByTag(kSlideActionTag);
    gx::Action* slide = gx::EaseOut::create(gx::MoveTo::create(kSlideTime, target), kSlideRate);
    slide->setTag(kSlideActionTag);
    m_pFrame->runAction(slide);
    // The buttons switch at once, without waiting for the slide to end.
    for (gx::ControlButton* button : m_pButtons) {
        if (button)
            button->setEnabled(show);
    }
}

void objMainButton5::UpdateTTFNoticeETC() {
    // Entry 0 is not part of the sum; counters of 2, 0 and 3 show "5".
    const int* badge = ZRGameData::GetInst()->m_nBadge;
    // Wide: three counters near the int limit must not wrap to a small or negative sum.
    const long long sum = static_cast<long long>(badge[1]) + badge[2] + badge[3];
    if (!m_pBadge || !m_pBadgeLabel)
        return;
    if (sum != 0) {
        // The badge and its label are switched together, so testing the badge answers for both.
        if (!m_pBadge->isVisible()) {
            m_pBadge->setVisible(true);
            m_pBadgeLabel->setVisible(true);
        }
        m_pBadgeLabel->setString(std::to_string(sum));
    } else if (m_pBadge->isVisible()) {
        m_pBadge->setVisible(false);
        m_pBadgeLabel->setVisible(false);
    }
}
