/*
 * Builds the arena lobby page in steps, each one starting the next. Creation puts up the
 * background and sends the request; the reply fills m_Info, which the later steps read without
 * checking again, so none of them may run before it. The reply then raises the pole and flag and
 * starts the scroll's frame timer, whose last frame builds the info window, which in turn builds
 * the lower buttons and starts their slide. A single countdown serves either the running season or
 * the wait for the next one. Taps lead to another hub layer or open a popup inside the group node.
 */
#include "arena/layerArenaLobby.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaMissionReward.h"
#include "arena/PvPSilver_SelectOpponent.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "network/ZRRequestAPI.h"
#include "town/gsSelectOffice.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/text/LabelAtlas.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

namespace {

// The scroll: half its middle's texture width, its height, the rolls' ends.
constexpr float kHalfWidth = 260;
// Sets the unrolling speed: half of it, 260.5, is covered in kScrollTime. That is slightly more
// than kHalfWidth, so the scroll is fully open just before the half second ends.
constexpr float kMiddleWidth = 521;
constexpr float kMiddleHeight = 383;
// Both ends are the rolls' starting x in SeasonWindow moved out by kHalfWidth: -28.5 - 260 =
// -288.5 and 27.5 + 260 = 287.5. Change the starts and the ends together, or the rolls jump on the
// last frame.
constexpr float kLeftRollEnd = -288.5f;
constexpr float kRightRollEnd = 287.5f;
constexpr int kFlagFirst = 106;
constexpr int kFlagLast = 184;
constexpr float kFlagFrame = 1.0f / 24;
// The lower buttons: their x, final heights, sizes and first counters.
constexpr float kButtonX[layerArenaLobby::kButtonCount] = {-215, -0.5f, 218};
constexpr float kButtonY[layerArenaLobby::kButtonCount] = {-270, -225, -270};
// A counter at or below zero is a delay in frames. ButtonMoveSchedule adds one before it looks, so
// the buttons first move on calls 1, 6 and 11.
constexpr int kSlideStart[layerArenaLobby::kButtonCount] = {0, -5, -10};
constexpr int kSlideFrames = 9;
// The names scripts find them by.
constexpr const char* kButtonNames[layerArenaLobby::kButtonCount] = {"BtnScoreRanking", "BtnOpponents",
                                                                     "BtnVictoriesRanking"};
const gx::Size kOuterButton(190, 109);
const gx::Size kMiddleButton(239, 137);
constexpr int kSeasonBreakText = 1650;

std::string Arena(const char* name) {
    return ZRUTIL::GetResDir(0, std::string("p_battle/arena/") + name);
}

std::string Language(const char* name) {
    return ZRUTIL::GetResDir(12, name);
}

// How far below its place a button stands after `a` frames of its slide.
float SlideDepth(int a) {
    // The formula only holds up to the last frame: 11 would give n = -2 and a depth of 5 again, so
    // later frames are cut to 0. Within the slide the steps shrink: frame 0 is 225 down, frame 1
    // is 180, frame 8 is 5.
    if (a >= kSlideFrames)
        return 0;
    const int n = kSlideFrames - a; // 5 x (0 + 1 + ... + n)
    return 5.0f * n * (n + 1) / 2;
}

// The share is already in percent and is not multiplied: 12.5 becomes "(12.50%)".
std::string Percent(float share) {
    char text[32];
    std::snprintf(text, sizeof text, "(%.2f%%)", static_cast<double>(share));
    return text;
}

std::string Padded(const std::string& text) {
    return " " + text + " ";
}

const ZRTextStyle kBlack28{.colour = gx::Color3B::black(), .alignment = 0x10};
const ZRTextStyle kBlack24{.size = 24, .colour = gx::Color3B::black()};

} // namespace

layerArenaLobby* layerArenaLobby::create() {
    return gx::initialised(new layerArenaLobby(), &layerArenaLobby::init);
}

bool layerArenaLobby::init() {
    if (!ZRLayer::init())
        return false;
    // A battle leaves the clock 1.3 times fast.
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // The request starts inside this call, but its outcome does not reach init, which succeeds
    // either way. Until a good reply comes the page is only its background.
    CreateUI();
    return true;
}

// Days are not capped, while hours, minutes and seconds are the remainders: 93784 gives "1d
// 02:03:04". A negative time reads as zero.
std::string layerArenaLobby::TimeText(long seconds) {
    if (seconds < 0)
        seconds = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%ldd %02ld:%02ld:%02ld", seconds / 86400, seconds % 86400 / 3600,
                  seconds % 3600 / 60, seconds % 60);
    return text;
}

void layerArenaLobby::CreateUI() {
    // The group stands at the centre of the game area, so positions given to its children count
    // from there, not from a corner.
    m_pGroup = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 99);
    Defaults::MakeSprite(m_pGroup, Arena("arenamain_BG.png").c_str(), gx::Point(0, 0));
    ApiCall_ArenaMain();
}

// --- the request ------------------------------------------------------------

void layerArenaLobby::ApiCall_ArenaMain() {
    // Once the standing is in, or while a request is out, another call does nothing. A second good
    // reply would build the flag, scroll and buttons again on top of the first set.
    if (m_bInfo || IsRequesting())
        return;
    // The hub may have sent a party or deck save on the way here; it is not
    // ours to call busy, so the lobby waits for it before it sends.
    if (g_pAPICall && g_pAPICall->IsBusy() && ++m_nBusyTries < kAttempts) {
        // The counter rises only when the client is found busy. Busy tries one to four each wait a
        // second and come back here; the fifth goes on to SendRequest even if the client is still
        // busy.
        ZR_Actions::DelayTime(this, kBusyWait, this, GX_CALL(layerArenaLobby::ApiCall_ArenaMain));
        return;
    }
    // Cleared so that a later retry gets its full number of waits again.
    m_nBusyTries = 0;
    SendRequest(kMainPath, ZRFormBody().add("fm_playerkey", ZRGameData::GetInst()->m_UserLocal.user_udid),
                GX_CALLO(layerArenaLobby::finish_ApiCallArenaMain));
}

// Goes through the same entry as the first request, so the busy wait applies here too. A failed
// reply leaves m_bInfo false, which is what lets this call pass.
void layerArenaLobby::BtnRetry(gx::Ref*, unsigned) {
    ApiCall_ArenaMain();
}

void layerArenaLobby::finish_ApiCallArenaMain(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    int result = 0;
    ZRGameData* data = ZRGameData::GetInst();
    // A reply without a readable result counts as a failed transfer, the same as no reply, and
    // gets the retry box.
    if (!reply || !reply.Read("result", result)) {
        gx::log("layerArenaLobby: no standing came, the retry is offered");
        data->RequestErrorRetryMsgYN(this, GX_CONTROL(layerArenaLobby::BtnRetry), nullptr);
        return;
    }
    // A refusal ends here with no retry offered. m_bInfo stays false and none of the page's later
    // parts are built.
    if (result != 1) {
        data->RequestErrorData(result);
        return;
    }
    m_Info = SARENA_INFO::Read(reply.Object("arena_info"));
    m_bInfo = true;
    // The standing is also copied into shared records outside this layer. The two win counts
    // differ: m_nWins takes win_val, the ranked value, while data->win takes battle_win, the
    // number of battles won.
    g_ArenaBattleData.m_nScore = m_Info.score_val;
    g_ArenaBattleData.m_nWins = m_Info.win_val;
    data->season = m_Info.season;
    data->win = m_Info.battle_win;
    data->lose = m_Info.battle_lose;
    data->score = m_Info.score_val;
    PoleAndFlag();
    SeasonWindow();
}

// --- the pole, the flag and the scroll ----------------------------------------

void layerArenaLobby::PoleAndFlag() {
    ZRCellParts::MakePicture(m_pGroup, Arena("pole.png"), gx::Point(-230, 235), gx::Size(180, 214));
    const gx::Point flagAt(-222, 253);
    const std::string pattern = Language("battle/arena/flag/flag2_%05d");
    gx::Sprite* flag =
        ZRCellParts::MakePicture(m_pGroup, ZRUTIL::FillText(pattern, {kFlagFirst}), flagAt, gx::Size());
    // The sprite already shows the first frame, so without an animation the flag simply hangs
    // still.
    if (gx::Animate* wave = ControlUtil::CreateAnimate(pattern.c_str(), kFlagFirst, kFlagLast, kFlagFrame))
        flag->runAction(gx::RepeatForever::create(wave));
    // The tap area is a separate button without a picture of its own, laid at the flag's position.
    // It works as soon as the flag is up, before the scroll has opened.
    m_pFlagButton = ZR_Default::MakeIconButton(m_pGroup, gx::Rect(), gx::Size(180, 110), flagAt);
    if (m_pFlagButton) {
        m_pFlagButton->setName("btn.arenalobby.silver");
        m_pFlagButton->addHandler(this, GX_CONTROL(layerArenaLobby::LoadSilverBattle),
                                  gx::ControlEvent::TouchDown);
    }
}

void layerArenaLobby::SeasonWindow() {
    m_pScrollMid = Defaults::MakeSprite(m_pGroup, Arena("scrollmid.png").c_str(), gx::Point(-1.5f, -1.5f));
    // An empty sprite takes the place of a missing picture, because the lines below and every
    // frame of the unrolling set a texture rect on it.
    if (!m_pScrollMid)
        m_pScrollMid = Defaults::MakeSprite(m_pGroup, nullptr, gx::Point(-1.5f, -1.5f));
    // Starts as a strip of no width at the middle of the texture; the unrolling widens it to both
    // sides from there.
    m_pScrollMid->setTextureRect(gx::Rect(kHalfWidth, 0, 0, kMiddleHeight));
    m_pRollLeft =
        ZRCellParts::MakePicture(m_pGroup, Arena("scrollleft.png"), gx::Point(-28.5f, -3), gx::Size(63, 392));
    m_pRollRight =
        ZRCellParts::MakePicture(m_pGroup, Arena("scrollright.png"), gx::Point(27.5f, -3), gx::Size(63, 392));
    m_fScrollLeft = kHalfWidth;
    schedule(GX_TIMER(layerArenaLobby::ScrollAniSchedule));
}

void layerArenaLobby::ScrollAniSchedule(float dt) {
    // Works out to 521 units a second, so the speed follows the time passed and not the frame
    // rate. After 0.25 s the left edge is at 129.75, the strip is 260.5 wide and the rolls stand
    // at -158.75 and 157.75.
    const float step = dt / kScrollTime * kMiddleWidth * 0.5f;
    m_fScrollLeft -= step;
    if (m_fScrollLeft >= 0) {
        // The strip grows by two steps while each roll moves one, which keeps the rolls on its
        // edges.
        m_pScrollMid->setTextureRect(
            gx::Rect(m_fScrollLeft, 0, (kHalfWidth - m_fScrollLeft) * 2, kMiddleHeight));
        m_pRollLeft->setPositionX(m_pRollLeft->getPositionX() - step);
        m_pRollRight->setPositionX(m_pRollRight->getPositionX() + step);
        return;
    }
    // The last step usually runs past zero, so the strip and rolls are set to their exact ends.
    // The timer must stop here, or the info window would be built again each frame.
    unschedule(GX_TIMER(layerArenaLobby::ScrollAniSchedule));
    m_pScrollMid->setTextureRect(gx::Rect(0, 0, kHalfWidth * 2, kMiddleHeight));
    m_pRollLeft->setPositionX(kLeftRollEnd);
    m_pRollRight->setPositionX(kRightRollEnd);
    ArenaInfoWindow();
}

// --- what the scroll shows ----------------------------------------------------

void layerArenaLobby::ArenaInfoWindow() {
    m_pInfoNode = Defaults::MakeNodeFrame(m_pGroup, gx::Point(0, 0), 1);
    // Lets the fade reach the pictures and labels added below; without it only the empty node
    // itself would change opacity.
    m_pInfoNode->setCascadeOpacityEnabled(true);
    m_pInfoNode->setOpacity(0);
    m_pInfoNode->runAction(gx::FadeIn::create(kFadeTime));
    gx::Node* info = m_pInfoNode;

    // The season and the time left.
    ZRCellParts::MakePicture(info, Language("battle/arena/artxt_001"), gx::Point(-50, 145), gx::Size());
    // The atlas starts at '0' with cells of 37 by 37. The left anchor makes a longer season number
    // grow to the right, away from its title.
    if (gx::LabelAtlas* season = gx::LabelAtlas::create(std::to_string(m_Info.season),
                                                        ZRUTIL::GetResDir(11, "numberfont"), 37, 37, '0')) {
        season->setAnchorPoint(gx::Point(0, 0.5f));
        season->setPosition(gx::Point(40, 145));
        info->addChild(season);
    }
    // The waiting season shows its countdown on the middle plate instead. The two states exclude
    // each other, so one label, end time and timer are enough.
    if (m_Info.status_type == EARENA_SEASON_RUNNING) {
        gx::Label* left = Defaults::MakeLabelTTF(
            info, TimeText(m_Info.gap_mktime).c_str(),
            {.font = EFONT_ROLE_NUMBER, .size = 30, .colour = gx::Color3B(255, 0, 0)}, gx::Point(0, 105));
        StartCountdown(left, m_Info.gap_mktime);
    }

    // Score and wins, each with its rank and share.
    struct Line {
        const char* title;
        int value;
        int rank;
        float share;
        float y;
    };
    for (const Line& line :
         {Line{"battle/arena/artxt_002", m_Info.score_val, m_Info.score_ranking, m_Info.score_per, 62},
          Line{"battle/arena/artxt_003", m_Info.win_val, m_Info.win_ranking, m_Info.win_per, 24}}) {
        ZRCellParts::MakePicture(info, Language(line.title), gx::Point(-195, line.y), gx::Size());
        Defaults::MakeLabelTTF(info, Defaults::GetMoneyNumString(line.value, 15).c_str(), kBlack28,
                               gx::Point(-150, line.y));
        ZRCellParts::MakePicture(info, Language("battle/arena/artxt_004"), gx::Point(10, line.y), gx::Size());
        Defaults::MakeLabelTTF(info, Defaults::GetMoneyNumString(line.rank, 15).c_str(), kBlack28,
                               gx::Point(50, line.y));
        Defaults::MakeLabelTTF(info, Percent(line.share).c_str(), kBlack28, gx::Point(140, line.y));
    }

    // The mission level, its gauge and the missions button.
    ZRCellParts::MakePicture(info, Language("battle/arena/amtxt06"), gx::Point(-150, -20), gx::Size());
    Defaults::MakeLabelTTF(info, std::to_string(m_Info.mission_level).c_str(),
                           {.font = EFONT_ROLE_NUMBER, .colour = gx::Color3B::black(), .alignment = 0x10},
                           gx::Point(-75, -20));
    const gx::Point gauge(-175, -70);
    // Both the empty bar and the fill are anchored at their left middle on the same point, so the
    // fill grows rightwards from the bar's left edge.
    if (gx::Sprite* empty = ZRCellParts::MakePicture(info, Arena("dragon02.png"), gauge, gx::Size(292, 28)))
        empty->setAnchorPoint(gx::Point(0, 0.5f));
    m_pMissionFill = ZRCellParts::MakePicture(info, Arena("dragon03.png"), gauge, gx::Size());
    m_pMissionFill->setAnchorPoint(gx::Point(0, 0.5f));
    // Crops the picture instead of scaling it, so it is not squeezed. mission_per is in percent of
    // 282 units: 50 shows 141 and 0 shows nothing.
    m_pMissionFill->setTextureRect(gx::Rect(0, 0, m_Info.mission_per * 282.0f / 100, 28));
    ZRCellParts::MakePicture(info, Arena("dragon01.png"), gauge + gx::Point(153, -2.5f), gx::Size(366, 65));
    const gx::Point reward(195, -62);
    m_pMissionButton = ZR_Default::MakeScale9CButton(info, Arena("but01.png").c_str(), gx::Size(87, 87), 0,
                                                     reward, ZRTextStyle{});
    if (m_pMissionButton)
        m_pMissionButton->addHandler(this, GX_CONTROL(layerArenaLobby::LoadMissionReward),
                                     gx::ControlEvent::TouchDown);
    gx::Sprite* glow = ZRCellParts::MakePicture(info, Arena("but02.png"), reward, gx::Size());
    // One pulse takes two seconds, out and back in, and repeats as long as the sprite lives.
    glow->runAction(gx::RepeatForever::create(
        gx::Sequence::createWithTwoActions(gx::FadeOut::create(1.0f), gx::FadeIn::create(1.0f))));
    ZRCellParts::MakePicture(info, Arena("but03.png"), reward, gx::Size());

    // The battle counts.
    struct Count {
        int value;
        const char* title;
        float x;
    };
    for (const Count& count : {Count{m_Info.battle_total, "battle/arena/artxt_005", -165},
                               Count{m_Info.battle_win, "battle/arena/artxt_006", 0},
                               Count{m_Info.battle_lose, "battle/arena/artxt_007", 165}}) {
        ZRCellParts::MakePicture(info, Arena("amtxt11.png"), gx::Point(count.x, -135), gx::Size());
        ZRCellParts::MakePicture(info, Language(count.title), gx::Point(count.x - 40, -135), gx::Size());
        Defaults::MakeLabelTTF(info, Defaults::GetMoneyNumString(count.value, 15).c_str(), kBlack24,
                               gx::Point(count.x + 30, -135));
    }
    // These buttons hang from the group, not from the info node, so they slide in without taking
    // part in its fade.
    MakeLowerButtons();
}

void layerArenaLobby::MakeLowerButtons() {
    struct Plate {
        std::string picture;
        int tag; // -1: a plate without action
    };
    // An empty picture means no middle plate at all, which is what an unknown season status
    // leaves.
    Plate middle{"", -1};
    switch (m_Info.status_type) {
    case EARENA_SEASON_RUNNING:
        middle = {Language("battle/arena/arbtn_007"), BTN_OPPONENTS};
        break;
    case EARENA_SEASON_WAITING:
        middle = {Arena("arbtn_007_2.png"), -1};
        break;
    case EARENA_SEASON_CLOSED:
        middle = {Language("battle/arena/arbtn_007_1"), -1};
        break;
    default:
        break; // no middle plate
    }
    const Plate plates[kButtonCount] = {{Language("battle/arena/arbtn_006"), BTN_SCORE_RANKING},
                                        middle,
                                        {Language("battle/arena/arbtn_008"), BTN_VICTORIES_RANKING}};
    for (int i = 0; i < kButtonCount; ++i) {
        // Set even for a button that is not made, since the slide timer counts all three and stops
        // on the last counter.
        m_nSlide[i] = kSlideStart[i];
        m_fButtonBase[i] = kButtonY[i];
        if (plates[i].picture.empty())
            continue;
        const gx::Size size = i == 1 ? kMiddleButton : kOuterButton;
        // Created 225 below its final height, the depth of frame 0: the outer buttons start at
        // -495 and the middle one at -450.
        gx::ControlButton* button =
            ZR_Default::MakeScale9CButton(m_pGroup, plates[i].picture.c_str(), size, 0,
                                          gx::Point(kButtonX[i], kButtonY[i] - SlideDepth(0)), ZRTextStyle{});
        if (!button)
            continue;
        m_pButtons[i] = button;
        button->setName(kButtonNames[i]);
        // A plate without action gets neither tag nor handler, so a tap on it never reaches
        // BtnClick.
        if (plates[i].tag >= 0) {
            button->setTag(plates[i].tag);
            button->addHandler(this, GX_CONTROL(layerArenaLobby::BtnClick), gx::ControlEvent::TouchDown);
        }
    }
    // The plates without action say why: the wait for the next season, or that it is over.
    if (gx::ControlButton* plate = m_pButtons[1]; plate && middle.tag < 0) {
        // Children of the plate are placed from its lower left corner, so half its size, (119.5,
        // 68.5), is its centre.
        const gx::Point mid(kMiddleButton.width / 2, kMiddleButton.height / 2);
        Defaults::MakeLabelTTF(plate, Padded(ZRUI::DisplayText(kSeasonBreakText)).c_str(),
                               {.colour = gx::Color3B::black()}, mid + gx::Point(0, -25), 1);
        if (m_Info.status_type == EARENA_SEASON_WAITING) {
            gx::Label* wait =
                Defaults::MakeLabelTTF(plate, TimeText(m_Info.start_gap_mktime).c_str(),
                                       {.font = EFONT_ROLE_NUMBER, .size = 30}, mid + gx::Point(0, 15), 1);
            StartCountdown(wait, m_Info.start_gap_mktime);
        }
    }
    // Scheduled after the loop, when all the counters, base heights and button pointers it reads
    // are set.
    schedule(GX_TIMER(layerArenaLobby::ButtonMoveSchedule));
}

void layerArenaLobby::ButtonMoveSchedule(float) {
    for (int i = 0; i < kButtonCount; ++i) {
        // Counts frames, not time. The slides end on calls 9, 14 and 19.
        ++m_nSlide[i];
        // A counter still waiting is skipped because SlideDepth would put the button deeper than
        // its start: -4 would give 455 instead of 225.
        if (m_pButtons[i] && m_nSlide[i] > 0 && m_nSlide[i] <= kSlideFrames)
            m_pButtons[i]->setPositionY(m_fButtonBase[i] - SlideDepth(m_nSlide[i]));
    }
    // Relies on the last button starting latest. If another one had the lowest start counter, its
    // slide would be cut off here.
    if (m_nSlide[kButtonCount - 1] >= kSlideFrames)
        unschedule(GX_TIMER(layerArenaLobby::ButtonMoveSchedule));
}

// --- the countdown ------------------------------------------------------------

void layerArenaLobby::StartCountdown(gx::Label* label, long seconds) {
    if (!label)
        return;
    m_pCountdown = label;
    // Counted to this moment on the server clock, not by adding up frames.
    m_lEndTime = ZRGameData::GetInst()->m_GlobalTimer.NowTime() + seconds;
    // With no time left the label keeps the zero text it was made with, and no timer starts.
    if (seconds <= 0)
        return;
    m_bCounting = true;
    schedule(GX_TIMER(layerArenaLobby::RemainingTimeSchedule), 1.0f);
}

void layerArenaLobby::RemainingTimeSchedule(float) {
    // Worked out afresh at each tick, so a late or skipped tick corrects itself: with the end at
    // 1090 and the clock at 1075 it shows 15 seconds, however many ticks came before.
    long left = m_lEndTime - ZRGameData::GetInst()->m_GlobalTimer.NowTime();
    if (left < 0)
        left = 0;
    ZRCellParts::SetText(m_pCountdown, TimeText(left));
    // Only the timer stops at zero. The season status is not asked for again, and the buttons stay
    // as they were built.
    if (left == 0) {
        m_bCounting = false;
        unschedule(GX_TIMER(layerArenaLobby::RemainingTimeSchedule));
    }
}

// --- the ways on --------------------------------------------------------------

void layerArenaLobby::BtnClick(gx::Ref* sender, unsigned) {
    // Without the hub as direct parent a tap does nothing, not even the sound.
    auto* hub = dynamic_cast<gsSelectOffice*>(getParent());
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    if (!hub || !button)
        return;
    SoundEffect::Player().PlaySE(0, false);
    // Switching the hub's layer frees this lobby, so no member may be touched after NewLayer.
    switch (button->getTag()) {
    case BTN_SCORE_RANKING:
        hub->NewLayer(ESELECT_OFFICE_LAYER_ARENA_RANKING, -1);
        break;
    case BTN_OPPONENTS:
        hub->NewLayer(ESELECT_OFFICE_LAYER_ARENA_SELECT_OPPONENT, -1);
        break;
    case BTN_VICTORIES_RANKING:
        hub->NewLayer(ESELECT_OFFICE_LAYER_VICTORIES_RANKING, -1);
        break;
    default:
        break;
    }
}

void layerArenaLobby::LoadMissionReward(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    ArenaMissionReward* missions = ArenaMissionReward::create();
    if (!missions)
        return;
    // The group stands at the window centre; the popup covers the window.
    missions->setPosition(-RVP::GetGameCenter());
    // Depth 10 puts the popup above the info node, which sits at 1.
    m_pGroup->addChild(missions, 10);
}

void layerArenaLobby::LoadSilverBattle(gx::Ref*, unsigned) {
    PvPSilver_SelectOpponent* list = PvPSilver_SelectOpponent::create();
    if (!list)
        return;
    // Cancels the group's offset, as for the missions popup, so that the list's own origin falls
    // on the window's corner.
    list->setPosition(-RVP::GetGameCenter());
    m_pGroup->addChild(list, 10);
}
