// The guide: its frame, text, tap, backgrounds and figures. The opening
// scene is in layerTutoIntroNPCOpening.cpp, the treasure showcase in
// layerTutoIntroNPCShowcase.cpp.

#include "tutorial/layerTutoIntroNPC.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "tutorial/TutoGuideLines.h"
#include "tutorial/TutoPictures.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

constexpr int kTapPriority = -3;
// Height given to the standing figure with every pose; a line with its own place overrides it
// afterwards.
constexpr float kFigureY = 90;
// Loaded by init and unloaded once, by ReleaseOpening or the destructor. The opening's source file
// has its own copy of this list, and the two must stay equal or loads and unloads no longer match.
const int kHitSounds[] = {35, 36, 37};

struct Background {
    const char* name;
    int kind;
};

// Indexed by EBG, so the rows must keep the order of that enum: SetBG(4) is EBG_KR13 and takes the
// fifth row, "kr13" with kind 20. The kind is the first argument of GetResDir.
const Background kBackgrounds[layerTutoIntroNPC::EBG_COUNT] = {
    {"town10", 7}, {"town22", 7}, {"town23", 7},
    {"town20", 7}, {"kr13", 20},  {"kr11", 20},
    {"kr12", 20},  {"kr14", 20},  {"p_animation/gacha/back01.png", 0},
    {"kr10", 20},  {"town40", 7}, {"town30", 7},
};

std::string Etc(const std::string& name) {
    return ZRUTIL::GetResDir(20, name);
}

} // namespace

layerTutoIntroNPC* layerTutoIntroNPC::create() {
    return gx::initialised(new layerTutoIntroNPC(), &layerTutoIntroNPC::init);
}

bool layerTutoIntroNPC::init() {
    if (!ZRLayer::init())
        return false;
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    m_pBackground = Defaults::MakeSprite(m_pFrame, BackgroundFile(EBG_TOWN10).c_str(), gx::Point(0, 145));
    m_pTextBox =
        Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(19, "intro_006").c_str(), gx::Point(0, -292));
    // Box, text and marker get orders 1, 2 and 3, so the text lies over its box and the marker
    // over both, whatever the order in which nodes are added.
    if (m_pTextBox)
        m_pTextBox->setZOrder(1);
    m_pLabel = Defaults::MakeLabelTTF(m_pFrame, "", ZR_Default::s_FontName,
                                      static_cast<float>(ZR_Default::s_Font30), gx::Color3B::white(),
                                      gx::Point(0, -312.5f), gx::Size(560, 277), 0x20, EFONT_EFF_NONE);
    if (m_pLabel)
        m_pLabel->setZOrder(2);
    m_pTapButton =
        ZR_Default::MakeIconButton(m_pFrame, gx::Rect(0, 0, 1, 1), gx::Size(640, 960), gx::Point(0, 0));
    if (m_pTapButton) {
        m_pTapButton->setName("btn.guide.tap");
        m_pTapButton->setTouchPriority(kTapPriority);
        m_pTapButton->addHandler(this, GX_CONTROL(layerTutoIntroNPC::BtnClick),
                                 gx::ControlEvent::TouchUpInside);
    }
    m_pMarker =
        Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(19, "nbutton_001").c_str(), gx::Point(0, -445));
    if (m_pMarker) {
        m_pMarker->setZOrder(3);
        m_pMarker->setVisible(false);
    }
    if (g_pSoundEffect) {
        for (int sound : kHitSounds)
            g_pSoundEffect->PreloadEffect(sound);
        // Remembers that the sounds were really loaded; without a sound object here, nothing may
        // be unloaded later.
        m_bHitSounds = true;
    }
    return true;
}

layerTutoIntroNPC::~layerTutoIntroNPC() {
    // The flag is still set only if the guide ends before step 3, as ReleaseOpening clears it
    // after its own unloading.
    if (m_bHitSounds && g_pSoundEffect) {
        for (int sound : kHitSounds)
            g_pSoundEffect->UnloadEffect(sound);
    }
}

std::string layerTutoIntroNPC::BackgroundFile(int bg) {
    if (bg < 0 || bg >= EBG_COUNT)
        return "";
    return ZRUTIL::GetResDir(kBackgrounds[bg].kind, kBackgrounds[bg].name);
}

void layerTutoIntroNPC::SetCallFunc(gx::Ref* target, gx::CallFn callback) {
    m_pCallTarget = target;
    m_pfnCall = callback;
}

void layerTutoIntroNPC::setVisible(bool visible) {
    ZRLayer::setVisible(visible);
    if (m_pTapButton)
        m_pTapButton->setEnabled(visible);
}

void layerTutoIntroNPC::StartAction() {
    TutoPictures::Blink(m_pMarker);
}

void layerTutoIntroNPC::RetryButton() {
    // Only a reported tap is armed again. A line still typing keeps its state, so the next tap
    // completes it as usual.
    if (m_eTextState == ETEXT_REPORTED)
        m_eTextState = ETEXT_COMPLETE;
}

void layerTutoIntroNPC::UpdateText() {
    // Without a manager the step counts as 0, which is looked up like any other step.
    const int step = g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0;
    const TutoGuideLine* line = TutoGuideLines::Find(step);
    if (!line) {
        if (m_pLabel)
            m_pLabel->setString("");
        return;
    }
    // The opening's sounds and its moving picture end with the guide's
    // third line.
    if (step == 3)
        ReleaseOpening();
    ShowLine(*line, true);
}

void layerTutoIntroNPC::UpdatePageText() {
    const int step = g_pPageTutorialMgr ? g_pPageTutorialMgr->m_ePageTutorialSQ : 0;
    const TutoGuideLine* line = TutoGuideLines::FindPage(step);
    if (!line) {
        if (m_pLabel)
            m_pLabel->setString("");
        return;
    }
    // Page steps pass false, so the opening scene and hits cannot start from here even if the line
    // names them.
    ShowLine(*line, false);
}

// Applies a line in a fixed order: background, figure, showcase, then text. The background has to
// precede the figure because StartOpeningHits hides it, and a later background change could bring
// it back behind the moving picture.
void layerTutoIntroNPC::ShowLine(const TutoGuideLine& line, bool firstRun) {
    switch (line.background) {
    case TutoGuideLine::kBgKeep:
        break;
    case TutoGuideLine::kBgHide:
    case TutoGuideLine::kBgShow:
        if (m_pBackground)
            m_pBackground->setVisible(line.background == TutoGuideLine::kBgShow);
        break;
    default:
        // Any value other than the three special ones is taken as an index into the background
        // table.
        SetBG(line.background);
        break;
    }
    switch (line.figure) {
    case TutoGuideLine::kStanding:
        SetRavuzaPose(line.pose);
        // Comes after the pose, which creates the figure if needed and resets its height; the
        // other way round, the line's y would be lost.
        if (line.placed)
            SetRavuzaPos(gx::Point(line.x, line.y));
        break;
    case TutoGuideLine::kSide:
        SetRavuzaSidePose(line.pose, line.emotion);
        if (line.placed)
            SetRavuzaSidePos(gx::Point(line.x, line.y));
        break;
    case TutoGuideLine::kHorse:
        SetRavuzaHorsePose(line.emotion);
        break;
    case TutoGuideLine::kOpeningScene:
        if (firstRun)
            StartOpeningScene();
        break;
    case TutoGuideLine::kOpeningHits:
        if (firstRun)
            StartOpeningHits();
        break;
    default:
        break;
    }
    if (line.showcase != TutoGuideLine::kShowcaseKeep)
        SetTreasureMode(line.showcase);
    // The text number can depend on the player's affiliation, so it is worked out anew each time
    // the line is shown.
    const int text = TutoGuideLines::TextOf(line, ZRGameData::GetInst()->getAffil());
    StartTyping(ZRUI::DisplayTextLF(text));
}

void layerTutoIntroNPC::StartTyping(const std::string& text) {
    m_bSkip = false;
    m_Typewriter.Start(text);
    if (m_pLabel)
        m_pLabel->setString("");
    if (m_pMarker) {
        // Ends the blink left from the previous line before hiding the marker; EndTyping starts it
        // again.
        m_pMarker->stopAllActions();
        m_pMarker->setVisible(false);
    }
    m_eTextState = ETEXT_TYPING;
    scheduleUpdate();
}

void layerTutoIntroNPC::update(float dt) {
    // A tick that arrives when no line is typing only unschedules itself, so the finished label is
    // not touched.
    if (m_eTextState != ETEXT_TYPING) {
        unscheduleUpdate();
        return;
    }
    if (m_Typewriter.Update(dt, m_pLabel))
        EndTyping();
}

// Expects a finished typewriter: update calls it when the line has run out, and BtnClick calls
// Complete first. A new caller must do the same, or the label may get a partial line.
void layerTutoIntroNPC::EndTyping() {
    unscheduleUpdate();
    if (m_pLabel)
        m_pLabel->setString(m_Typewriter.Line());
    if (m_pMarker) {
        m_pMarker->setVisible(true);
        StartAction();
    }
    m_eTextState = ETEXT_COMPLETE;
}

void layerTutoIntroNPC::BtnClick(gx::Ref*, unsigned) {
    switch (m_eTextState) {
    case ETEXT_TYPING:
        // Runs for every line tapped while typing, but changes pictures only at first-run steps 1
        // and 2. There the scene jumps to its end together with the text.
        SkipOpening();
        m_Typewriter.Complete();
        EndTyping();
        break;
    case ETEXT_COMPLETE:
        // Set before the callback, which may show the next line (TYPING) or call RetryButton
        // (COMPLETE); setting it afterwards would overwrite that state and block further taps.
        m_eTextState = ETEXT_REPORTED;
        if (m_pCallTarget && m_pfnCall)
            (m_pCallTarget->*m_pfnCall)();
        break;
    case ETEXT_REPORTED:
        break;
    }
}

void layerTutoIntroNPC::SetBG(int bg) {
    if (!m_pBackground)
        return;
    // If the picture cannot be set, the background is hidden rather than left showing the previous
    // one.
    if (!TutoPictures::SetPicture(m_pBackground, BackgroundFile(bg)))
        m_pBackground->setVisible(false);
}

void layerTutoIntroNPC::StartIdle(gx::Sprite* figure) {
    // The tag keeps a figure that is already idling from getting a second hop on top of the first
    // when its pose changes.
    if (!figure || figure->getActionByTag(kIdleTag))
        return;
    // One cycle is a 1.5 s hop and a 0.75 s rest, 2.25 s in all. The hop has no offset, so the
    // figure lands where it started.
    gx::Action* idle = gx::RepeatForever::create(gx::Sequence::create(
        {gx::JumpBy::create(1.5f, gx::Point(0, 0), 1.6f, 1), gx::DelayTime::create(0.75f)}));
    idle->setTag(kIdleTag);
    figure->runAction(idle);
}

void layerTutoIntroNPC::ShowFigure(gx::Sprite* figure) {
    for (gx::Sprite* each : {m_pStanding, m_pSideBody, m_pHorse}) {
        if (!each || each == figure)
            continue;
        // This also removes the idle action, so StartIdle finds no tag and starts afresh when the
        // figure is shown again.
        each->stopAllActions();
        each->setVisible(false);
    }
    if (!figure)
        return;
    figure->setVisible(true);
    StartIdle(figure);
}

void layerTutoIntroNPC::SetRavuzaPose(int pose) {
    // An unknown pose changes nothing: neither the picture nor which figure is visible.
    if (pose < 0 || pose > 8)
        return;
    // After the opening scene this is already set to the first opening picture, which then serves
    // as the figure, and no second sprite is made.
    if (!m_pStanding) {
        m_pStanding = Defaults::MakeSprite(m_pFrame, Etc("kr1").c_str(), gx::Point(0, 0));
        if (!m_pStanding)
            return;
    }
    // Pictures count from 1: pose 0 gives kr1, pose 3 gives kr4 and pose 7 gives kr8, while pose 8
    // goes back to kr1.
    const int picture = pose == 8 ? 1 : pose + 1;
    TutoPictures::SetPicture(m_pStanding, Etc("kr" + std::to_string(picture)));
    // Only the height is reset; x stays where an earlier placement put it.
    m_pStanding->setPositionY(kFigureY);
    ShowFigure(m_pStanding);
}

void layerTutoIntroNPC::SetRavuzaSidePose(int pose, int emotion) {
    if (!m_pSideBody) {
        m_pSideBody = Defaults::MakeSprite(m_pFrame, Etc("body_001").c_str(), gx::Point(0, 63));
        if (!m_pSideBody)
            return;
        // Face and fan are children of the body, so they move and hide with it and their places
        // are in its coordinates.
        m_pSideFace = Defaults::MakeSprite(m_pSideBody, Etc("face_001").c_str(), gx::Point(296.5f, 536));
        m_pSideFan = Defaults::MakeSprite(m_pSideBody, Etc("fan").c_str(), gx::Point(296.5f, 536));
    }
    // Pose and emotion are checked separately: a value out of range keeps that part's picture
    // while the other still changes. Pose 2 with emotion 5 gives body_003 and face_006.
    if (pose >= 0 && pose <= 3)
        TutoPictures::SetPicture(m_pSideBody, Etc("body_00" + std::to_string(pose + 1)));
    if (emotion >= 0 && emotion <= 5)
        TutoPictures::SetPicture(m_pSideFace, Etc("face_00" + std::to_string(emotion + 1)));
    // The fan goes with poses 0 and 1 only; any other value, even one out of range, hides it.
    if (m_pSideFan)
        m_pSideFan->setVisible(pose == 0 || pose == 1);
    ShowFigure(m_pSideBody);
}

void layerTutoIntroNPC::SetRavuzaHorsePose(int emotion) {
    if (!m_pHorse) {
        m_pHorse = Defaults::MakeSprite(m_pFrame, Etc("horse_001").c_str(), gx::Point(82, 192.5f));
        if (!m_pHorse)
            return;
        m_pHorseFace = Defaults::MakeSprite(m_pHorse, Etc("horseface_001").c_str(), gx::Point(275.5f, 394));
    }
    // An emotion out of range keeps the present face, but the horse is still brought to the front.
    if (emotion >= 0 && emotion <= 6)
        TutoPictures::SetPicture(m_pHorseFace, Etc("horseface_00" + std::to_string(emotion + 1)));
    ShowFigure(m_pHorse);
}

// Does nothing until a pose has made the figure, so the pose must be set first; the same holds for
// the side figure.
void layerTutoIntroNPC::SetRavuzaPos(const gx::Point& position) {
    if (m_pStanding)
        m_pStanding->setPosition(position);
}

void layerTutoIntroNPC::SetRavuzaSidePos(const gx::Point& position) {
    if (m_pSideBody)
        m_pSideBody->setPosition(position);
}
