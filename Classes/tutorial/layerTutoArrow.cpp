/*
 * Builds the tutorial pointer out of four sprites under one centred frame and animates them with
 * endless tagged actions. A driver calls NextPosition or NextPagePosition, which look up the row
 * of the current step and hand it to Place; Place then calls the setter of each part that the row
 * names. The setters turn screen coordinates into frame coordinates through ToFrame. Placing and
 * visibility are separate: a part that has been placed stays hidden until Enable shows it, and an
 * enabled part keeps its last place until a row moves it.
 */
#include "tutorial/layerTutoArrow.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "tutorial/TutoArrowPlaces.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"

namespace {

// Where the pictures' tips are: the arrow's and the hand's offsets from the
// point they show.
constexpr float kArrowDX = 31.5f;
// Vertical offsets are subtracted in ToFrame because the frame's y axis points up, so a positive
// value moves the picture down the screen, just as a positive DX moves it right.
constexpr float kArrowDY = 32;
constexpr float kHandDX = 39;
constexpr float kHandDY = 57.5f;
constexpr float kBounce = 10;

// Hands the same action back, so that tagging fits inside a runAction call. The tag lets one
// motion of a part be replaced while its others go on.
gx::Action* Tagged(gx::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

} // namespace

layerTutoArrow* layerTutoArrow::create() {
    return gx::initialised(new layerTutoArrow(), &layerTutoArrow::init);
}

bool layerTutoArrow::init() {
    if (!ZRLayer::init())
        return false;
    // The frame's origin is the point that ToFrame maps screen position (320, 480) to, so the
    // parts must stay children of this frame for the table's coordinates to fit.
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    const std::string frame = ZRUTIL::GetResDir(11, "box_046");
    m_pHighLight = Defaults::MakeScale9Sprite(m_pFrame, frame.c_str(), gx::Size(10, 10), gx::Point(0, 0), 0);
    m_pHighLight2 = Defaults::MakeScale9Sprite(m_pFrame, frame.c_str(), gx::Size(10, 10), gx::Point(0, 0), 0);
    m_pArrow = Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(20, "icon_159").c_str(), gx::Point(0, 0));
    m_pHand = Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(20, "icon_160").c_str(), gx::Point(0, 0));
    // Hiding the parts does not conflict with the idle motion started next: that motion changes
    // scale and opacity, not the visible flag.
    Enable(ETUTO_ARROW_ALL, false);
    StartAction();
    return true;
}

gx::Node* layerTutoArrow::GetPart(int part) const {
    switch (part) {
    case ETUTO_ARROW_ARROW:
        return m_pArrow;
    case ETUTO_ARROW_HAND:
        return m_pHand;
    case ETUTO_ARROW_FRAME1:
        return m_pHighLight;
    case ETUTO_ARROW_FRAME2:
        return m_pHighLight2;
    default:
        return nullptr;
    }
}

void layerTutoArrow::Enable(int part, bool on) {
    // The loop relies on the part numbers running without a gap from ETUTO_ARROW_ARROW up to
    // ETUTO_ARROW_ALL, which is itself not a part. A number outside that range matches nothing and
    // changes nothing.
    for (int p = ETUTO_ARROW_ARROW; p < ETUTO_ARROW_ALL; ++p) {
        if (part != ETUTO_ARROW_ALL && part != p)
            continue;
        if (gx::Node* node = GetPart(p))
            node->setVisible(on);
    }
}

void layerTutoArrow::StartAction() {
    auto pulse = [](gx::Node* node, float low, float high) {
        if (!node)
            return;
        // Stopping the old idle action first keeps repeated StartAction calls from stacking
        // several scalings on one node. The bounce and the drag have other tags and go on
        // undisturbed.
        node->stopActionByTag(kIdleTag);
        node->runAction(Tagged(gx::RepeatForever::create(gx::Sequence::create(
                                   {gx::ScaleTo::create(0.5f, low), gx::ScaleTo::create(0.5f, high)})),
                               kIdleTag));
    };
    pulse(m_pArrow, 0.9f, 1.1f);
    pulse(m_pHand, 0.9f, 1.0f);
    for (gx::Node* frame : {static_cast<gx::Node*>(m_pHighLight), static_cast<gx::Node*>(m_pHighLight2)}) {
        if (!frame)
            continue;
        frame->stopActionByTag(kIdleTag);
        // One blink takes 2 seconds: 0.5 fading in, 1.0 held, 0.5 fading out. Both frames start
        // together and so blink in step.
        frame->runAction(
            Tagged(gx::RepeatForever::create(gx::Sequence::create(
                       {gx::FadeIn::create(0.5f), gx::DelayTime::create(1.0f), gx::FadeOut::create(0.5f)})),
                   kIdleTag));
    }
}

void layerTutoArrow::SetCenter(bool centred) {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // On a 640 x 960 window the uncentred position is (-320, -480).
    setPosition(centred ? gx::Point(0, 0) : gx::Point(-win.width / 2, -win.height / 2));
}

gx::Point layerTutoArrow::ToFrame(float x, float y, float dx, float dy) {
    // Moves the origin from the top left to the centre of a 640 x 960 screen and flips y. With no
    // offsets (320, 480) becomes (0, 0) and (0, 0) becomes (-320, 480).
    return gx::Point(x - 320 + dx, 480 - y - dy);
}

void layerTutoArrow::SetHighLightAction(float x, float y, float w, float h) {
    if (!m_pHighLight)
        return;
    m_pHighLight->setContentSize(gx::Size(w, h));
    // Half the size goes in as the offset, which turns the top-left corner into the centre. A 50 x
    // 40 rectangle at (100, 200) gives (100 - 320 + 25, 480 - 200 - 20) = (-195, 260).
    m_pHighLight->setPosition(ToFrame(x, y, w / 2, h / 2));
}

void layerTutoArrow::SetHighLightAction2(float x, float y, float w, float h) {
    if (!m_pHighLight2)
        return;
    m_pHighLight2->setContentSize(gx::Size(w, h));
    m_pHighLight2->setPosition(ToFrame(x, y, w / 2, h / 2));
}

void layerTutoArrow::SetArrowAction(float angle, float x, float y) {
    if (!m_pArrow)
        return;
    m_pArrow->stopActionByTag(kBounceTag);
    // The bounce goes 10 points toward the corner the arrow comes from.
    float qx = x, qy = y;
    // The angle selects the corner, in screen coordinates with y down: 0 is lower left, 90 upper
    // left, 180 upper right, 270 lower right. At 90 degrees (100, 200) bounces toward (90, 190),
    // which in the frame is from (-188.5, 248) to (-198.5, 258).
    const int quarter = static_cast<int>(angle) / 90 % 4;
    qx += quarter == 0 || quarter == 1 ? -kBounce : kBounce;
    qy += quarter == 0 || quarter == 3 ? kBounce : -kBounce;
    const gx::Point p = ToFrame(x, y, kArrowDX, kArrowDY);
    const gx::Point q = ToFrame(qx, qy, kArrowDX, kArrowDY);
    m_pArrow->setRotation(angle);
    m_pArrow->setPosition(p);
    m_pArrow->runAction(Tagged(gx::RepeatForever::create(gx::Sequence::create(
                                   {gx::MoveTo::create(0.5f, p), gx::MoveTo::create(0.5f, q)})),
                               kBounceTag));
}

void layerTutoArrow::SetTouchAction(float x1, float y1, float x2, float y2) {
    if (!m_pHand)
        return;
    // The previous drag has to stop before the hand is placed, or it would go on moving the hand
    // along the old step's path.
    m_pHand->stopActionByTag(kDragTag);
    const gx::Point from = ToFrame(x1, y1, kHandDX, kHandDY);
    const gx::Point to = ToFrame(x2, y2, kHandDX, kHandDY);
    // The loop returns to the start only at its end, through Place, so the first pass needs the
    // hand put there beforehand. A full pass takes 1.6 seconds.
    m_pHand->setPosition(from);
    m_pHand->runAction(Tagged(gx::RepeatForever::create(gx::Sequence::create(
                                  {gx::DelayTime::create(0.2f), gx::MoveTo::create(1.0f, to),
                                   gx::DelayTime::create(0.4f), gx::Place::create(from)})),
                              kDragTag));
}

void layerTutoArrow::Place(const TutoArrowPlace& place) {
    // Each bit of the mask says that the row's matching array is meant to be used. A part whose
    // bit is clear keeps its earlier position and motion.
    if (place.parts & TutoArrowPlace::kFrame1)
        SetHighLightAction(place.frame1[0], place.frame1[1], place.frame1[2], place.frame1[3]);
    if (place.parts & TutoArrowPlace::kFrame2)
        SetHighLightAction2(place.frame2[0], place.frame2[1], place.frame2[2], place.frame2[3]);
    if (place.parts & TutoArrowPlace::kArrow)
        SetArrowAction(place.arrow[0], place.arrow[1], place.arrow[2]);
    if (place.parts & TutoArrowPlace::kHand)
        SetTouchAction(place.hand[0], place.hand[1], place.hand[2], place.hand[3]);
}

void layerTutoArrow::NextPosition() {
    if (!g_pTutorialMgr)
        return;
    if (const TutoArrowPlace* place = TutoArrowPlaces::Find(g_pTutorialMgr->m_eTutorialSQ))
        Place(*place);
}

void layerTutoArrow::NextPagePosition() {
    if (!g_pPageTutorialMgr)
        return;
    if (const TutoArrowPlace* place = TutoArrowPlaces::FindPage(g_pPageTutorialMgr->m_ePageTutorialSQ))
        Place(*place);
}
