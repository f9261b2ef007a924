/*
 * Plays a talk group's rows one at a time, from the table lookup in create to the call-back in
 * GoToZakoBattle. Each step starts in GoToNextStep, which bars taps and lets ProcessTalkData send
 * the next row to ShowSpeaker or ShowNarration. The step ends in one of the two Ready methods,
 * which show the matching box and let taps count again. m_bCanTap is thus the lock between steps,
 * and m_nNextLine the position in the script.
 */
#include "battle/TalkEventLayer.h"

#include "ZRUTIL.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "data/ZRSQLite.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <utility>

namespace {

const char* const kFrame = "p_battle/common/frame_009.png";
const gx::Color3B kOrange(255, 127, 0);
const gx::Color3B kWhite(255, 255, 255);

bool IsSide(const std::string& side) {
    return side == "R" || side == "L";
}

// The boxes and the skip button hold the dialogue's state and its way out:
// without their picture they still exist, on a blank stand-in.
gx::Scale9Sprite* NineSlice(const std::string& file) {
    gx::Scale9Sprite* sprite = gx::Scale9Sprite::create(file);
    if (!sprite)
        sprite = gx::Scale9Sprite::createWithTexture(
            gx::TextureCache::getInstance()->placeholderFor(file, gx::Size(32, 32), false));
    return sprite;
}

gx::Scale9Sprite* Frame(gx::Node* parent, const gx::Size& size, const gx::Point& position) {
    gx::Scale9Sprite* frame = NineSlice(ZRUTIL::GetResDir(0, kFrame));
    frame->setPreferredSize(size);
    frame->setPosition(position);
    frame->setVisible(false);
    parent->addChild(frame);
    return frame;
}

} // namespace

TalkEventLayer* TalkEventLayer::create(const std::string& talkGroup, gx::Ref* target, gx::CallFn onDone) {
    std::vector<TALK_DATA> lines;
    if (g_pDataDB)
        g_pDataDB->GetTalkData(talkGroup, lines);
    if (lines.empty()) {
        // The call-back may drop the last other reference to its target, so the guard holds it
        // until the call has returned.
        gx::RefGuard keep(target);
        if (target && onDone)
            (target->*onDone)();
        return nullptr;
    }
    return gx::initialised(new TalkEventLayer(), &TalkEventLayer::Init, std::move(lines), target, onDone);
}

TalkEventLayer::~TalkEventLayer() {
    GX_SAFE_RELEASE(m_pTarget);
}

bool TalkEventLayer::Init(std::vector<TALK_DATA> lines, gx::Ref* target, gx::CallFn onDone) {
    if (!gx::Layer::init())
        return false;
    m_vecTalk = std::move(lines);
    m_pTarget = target;
    GX_SAFE_RETAIN(m_pTarget);
    m_pfnDone = onDone;
    BuildControls();
    setTouchEnabled(true);
    // Needs the frames and labels from BuildControls, which GoToNextStep uses unchecked. create
    // has ruled out an empty script, so this call shows a line and cannot reach GoToZakoBattle
    // before the layer has a parent.
    GoToNextStep();
    return true;
}

void TalkEventLayer::BuildControls() {
    CutInUtil::Stretched(this, 11, "32x32_b", 640, 270, gx::Point(0, 345));
    CutInUtil::Stretched(this, 11, "32x32_b", 640, 278, gx::Point(0, -343));
    m_pDialogueFrame = Frame(this, gx::Size(600, 149), gx::Point(0, -202));

    m_pSpeakerName = gx::Label::create("", ZR_Default::s_FontName, ZR_Default::s_Font30);
    m_pSpeakerName->setColor(kOrange);
    m_pSpeakerName->setPosition(0, -160);
    m_pSpeakerName->setVisible(false);
    addChild(m_pSpeakerName);

    m_pDialogueText =
        gx::Label::create("", ZR_Default::s_FontNameTalk, ZR_Default::s_Font26, gx::Size(560, 0),
                          gx::TextHAlignment::Left, gx::TextVAlignment::Center);
    m_pDialogueText->setColor(kWhite);
    m_pDialogueText->setPosition(0, -221);
    m_pDialogueText->setVisible(false);
    addChild(m_pDialogueText);

    m_pNarrationFrame = Frame(this, gx::Size(600, 280), gx::Point(0, 0));
    m_pNarrationText = gx::Label::create("", ZR_Default::s_FontName, ZR_Default::s_Font26, gx::Size(580, 380),
                                         gx::TextHAlignment::Center, gx::TextVAlignment::Center);
    // No position is set, so the text stays at the layer's origin, where the narration frame is
    // centred too.
    m_pNarrationText->setColor(kWhite);
    m_pNarrationText->setVisible(false);
    addChild(m_pNarrationText);

    gx::Label* title = gx::Label::create(Text(kSkipTextID), ZR_Default::s_FontName, 28);
    gx::Scale9Sprite* background = NineSlice(ZRUTIL::GetResDir(11, "button 002"));
    m_pSkipButton = gx::ControlButton::create(title, background);
    if (m_pSkipButton) {
        m_pSkipButton->setPreferredSize(gx::Size(120, 48));
        m_pSkipButton->setPosition(257, -304);
        m_pSkipButton->addHandler(this, GX_CONTROL(TalkEventLayer::OnSkip), gx::ControlEvent::TouchDown);
        // Order 1 keeps the button above the speaker pictures, which ApearCard adds later at the
        // default order.
        addChild(m_pSkipButton, 1);
    }
}

std::string TalkEventLayer::Text(int id) {
    std::string text = g_pDataDB ? g_pDataDB->GetTextFromID(id) : "";
    // The tables write a line break as a backslash followed by the letter n; here it becomes a
    // real newline.
    ZRUTIL::ReplaceString(text, "\\n", "\n");
    return text;
}

void TalkEventLayer::GoToNextStep() {
    m_pDialogueFrame->setVisible(false);
    m_pDialogueText->setVisible(false);
    m_pSpeakerName->setVisible(false);
    // Has to be cleared before ProcessTalkData: a speaker whose picture is missing or needs no
    // movement calls ReadyForNextStep within that call, and clearing the flag afterwards would
    // leave taps dead on that line.
    m_bCanTap = false;
    ProcessTalkData();
}

void TalkEventLayer::ProcessTalkData() {
    // With three rows the index runs from 0 to 3; the tap after the third row finds 3 >= 3 and
    // ends the dialogue.
    if (m_nNextLine >= static_cast<int>(m_vecTalk.size())) {
        GoToZakoBattle();
        return;
    }
    // The pointers to this row kept in m_pCurLeft and m_pCurRight stay valid because m_vecTalk is
    // not changed after Init.
    const TALK_DATA& line = m_vecTalk[m_nNextLine++];
    if (IsSide(line.talk_side))
        ShowSpeaker(line, line.talk_side == "R");
    else
        ShowNarration(line);
}

void TalkEventLayer::ShowNarration(const TALK_DATA& line) {
    for (gx::Sprite* picture : {m_pPicLeft, m_pPicRight})
        if (picture && picture->isVisible())
            picture->setVisible(false);
    m_pNarrationText->setString(Text(line.talk_text));
    m_pCurRight = &line;
    // With a delay of 0, a narration can be tapped away without waiting for the 0.2 s in which its
    // box opens.
    scheduleOnce(GX_TIMER(TalkEventLayer::ReadyForNextStepFromNarration), 0);
    // An earlier ShowSpeaker may have left the frame at height scale 0 or still shrinking, so its
    // actions are stopped and its scale reset. It then opens from a tenth of its height.
    m_pNarrationFrame->stopAllActions();
    m_pNarrationFrame->setScale(1);
    m_pNarrationFrame->setScaleY(0.1f);
    m_pNarrationFrame->runAction(gx::ScaleTo::create(kStepTime, 1.0f, 1.0f));
}

void TalkEventLayer::ShowSpeaker(const TALK_DATA& line, bool right) {
    if (m_pNarrationFrame->isVisible())
        m_pNarrationFrame->runAction(gx::ScaleTo::create(kStepTime, 1.0f, 0.0f));
    const TALK_DATA*& current = right ? m_pCurRight : m_pCurLeft;
    gx::Sprite* picture = right ? m_pPicRight : m_pPicLeft;
    bool& big = right ? m_bBigRight : m_bBigLeft;
    // Has to be worked out before current moves to this line at the end. A returning speaker
    // without a picture goes to ApearCard, which tries to load it again.
    const bool sameSpeaker = current && current->talk_speaker == line.talk_speaker;
    if (sameSpeaker && picture) {
        // A narration in between hid it; the speaker is back.
        picture->setVisible(true);
        if (big) {
            ReadyForNextStep();
        } else {
            big = true;
            picture->runAction(gx::Sequence::create(
                {gx::ScaleTo::create(kStepTime, CutInUtil::ScaleForWidth(picture, kBigWidth)),
                 gx::CallFunc::create(this, GX_CALL(TalkEventLayer::ReadyForNextStep))}));
        }
    } else {
        ApearCard(line, right);
    }
    const TALK_DATA* other = right ? m_pCurLeft : m_pCurRight;
    gx::Sprite* otherPicture = right ? m_pPicLeft : m_pPicRight;
    bool& otherBig = right ? m_bBigLeft : m_bBigRight;
    // The listener shrinks from 224 to 160 wide only once, as otherBig then stays false until that
    // side speaks again.
    if (other && otherBig && otherPicture) {
        otherPicture->runAction(
            gx::ScaleTo::create(kStepTime, CutInUtil::ScaleForWidth(otherPicture, kSmallWidth)));
        otherBig = false;
    }
    m_pSpeakerName->setString(Text(line.talk_speaker));
    m_pDialogueText->setString(Text(line.talk_text));
    current = &line;
}

void TalkEventLayer::ApearCard(const TALK_DATA& line, bool right) {
    gx::Sprite*& picture = right ? m_pPicRight : m_pPicLeft;
    bool& big = right ? m_bBigRight : m_bBigLeft;
    // The old picture goes first, so if the new one cannot be made the side is left with a null
    // picture and big false, which ShowSpeaker tests before scaling.
    if (picture) {
        picture->removeFromParentAndCleanup(true);
        picture = nullptr;
    }
    big = false;
    std::string file;
    if (!line.talk_img.empty())
        BattleUtil::GetCardImageFile(line.talk_img, file);
    gx::Sprite* sprite = file.empty() ? nullptr : gx::Sprite::create(file);
    // With no slide to wait for, the step has to end here; otherwise taps would stay blocked and
    // only the skip button would lead on.
    if (!sprite) {
        gx::log("TalkEventLayer: no picture for speaker %d of line %d", line.talk_speaker, line.talk_sq);
        ReadyForNextStep();
        return;
    }
    CutInUtil::ScaleToWidth(sprite, kBigWidth);
    big = true;
    // A right-hand picture travels from x -420 to 140 and a left-hand one from 420 to -140, so
    // both cross the centre.
    const float from = right ? -420 : 420;
    const float to = right ? 140 : -140;
    sprite->setPosition(from, 32);
    addChild(sprite);
    picture = sprite;
    sprite->runAction(
        gx::Sequence::create({gx::MoveTo::create(kStepTime, gx::Point(to, 32)),
                              gx::CallFunc::create(this, GX_CALL(TalkEventLayer::ReadyForNextStep))}));
}

void TalkEventLayer::ReadyForNextStep() {
    if (m_pNarrationFrame->isVisible()) {
        m_pNarrationFrame->setVisible(false);
        m_pNarrationText->setVisible(false);
    }
    m_pDialogueFrame->setVisible(true);
    m_pDialogueText->setVisible(true);
    m_pSpeakerName->setVisible(true);
    m_bCanTap = true;
}

void TalkEventLayer::ReadyForNextStepFromNarration(float) {
    if (m_pDialogueFrame->isVisible()) {
        m_pDialogueFrame->setVisible(false);
        m_pDialogueText->setVisible(false);
        m_pSpeakerName->setVisible(false);
    }
    m_pNarrationFrame->setVisible(true);
    m_pNarrationText->setVisible(true);
    m_bCanTap = true;
}

void TalkEventLayer::GoToZakoBattle() {
    if (m_bDone)
        return;
    // Set before the call-back runs, so a second call made during it returns at the test above.
    m_bDone = true;
    m_bCanTap = false;
    // The call-back may take this layer off its parent, which could free it; the guard keeps it
    // alive for the removal below.
    gx::RefGuard keep(this);
    if (m_pTarget && m_pfnDone)
        (m_pTarget->*m_pfnDone)();
    removeFromParentAndCleanup(true);
}

void TalkEventLayer::OnSkip(gx::Ref*, unsigned) {
    GoToZakoBattle();
}

void TalkEventLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool TalkEventLayer::onTouchBegan(gx::Touch*) {
    if (m_bCanTap)
        GoToNextStep();
    // Claims the touch even when the tap is ignored; together with the swallow flag given at
    // registration, this keeps it from the handlers behind the layer.
    return true;
}
