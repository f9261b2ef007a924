/*
 * Reports a finished arena battle to the server and then animates what it changed. Building the
 * screen sends the report at once; Finish takes the reply, books the gain or loss into the shared
 * game and battle data, sets m_bReported and starts a timer that moves labels and bars towards
 * their values. m_bReported gates sending, counting and closing, so a failed report keeps the
 * count and the way out shut until a retry succeeds. Units come in through Add, and drawUnit has
 * to run afterwards to make their rows; a toggle rebuilds those rows and restarts the count.
 */
#include "arena/ArenaResultLayer.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/gsSelectOffice.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "zrcommon/ArenaResultSeal.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTitleRanking = 11;
constexpr int kScoreText = 1647;
constexpr int kWinsText = 1648;
constexpr int kLevelText = 1623;
// Indexed by category, like the colours and check positions below, in the order of
// ArenaResultUnitInfo::Value: dealt, taken, healing. Reordering one array alone would put a wrong
// caption on a bar.
constexpr int kToggleTexts[3] = {1644, 1645, 1646};
constexpr int kCloseText = 1595;
const gx::Color3B kBarColours[3] = {gx::Color3B(184, 71, 71), gx::Color3B(61, 94, 194),
                                    gx::Color3B(80, 157, 85)};
const float kCheckX[3] = {-277.5f, -72.5f, 133.5f};

// Gives an empty sprite when the file can't be loaded, so callers use the result without a null
// check. The size applies only to a sprite with no width of its own; a loaded picture keeps its
// natural size.
gx::Sprite* Picture(gx::Node* parent, const std::string& file, const gx::Point& at,
                    const gx::Size& size = {}) {
    gx::Sprite* sprite = gx::Sprite::create(file);
    if (!sprite)
        sprite = gx::Sprite::create();
    if (size.width > 0 && sprite->getContentSize().width <= 0)
        sprite->setContentSize(size);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

gx::Label* Text(gx::Node* parent, const std::string& text, const ZRTextStyle& style, const gx::Point& at) {
    return Defaults::MakeLabelTTF(parent, text.c_str(), style, at);
}

std::string Money(long long value) {
    return Defaults::GetMoneyNumString(value, 15);
}

} // namespace

// Built from the battle key and the outcome alone, so a retry of the same battle is sent with the
// same token.
std::string ArenaResultLayer::MakeToken(const ArenaBattleData& data, bool victory) {
    return ZRUTIL::genSHA1(zrcommon::arenaResultSealText(data.m_strBattleKey, victory).c_str());
}

ZRFormBody ArenaResultLayer::MakeReportBody(const ArenaBattleData& data, bool victory) {
    ZRFormBody body;
    body.add("fm_retno", MakeToken(data, victory))
        .add("fm_magic_use_cnt", data.m_nMagicUseCount)
        .add("fm_battle_remain_time", data.m_nRemainTime);
    return body;
}

ArenaResultLayer* ArenaResultLayer::create(bool victory) {
    return gx::initialised(new ArenaResultLayer(), &ArenaResultLayer::initWith, victory);
}

ArenaResultLayer::~ArenaResultLayer() = default;

// m_bVictory is set before Init_Control, which picks the sign and pictures by it, and BtnRetry
// reads it again later. The controls come before the report because Init_Control disables the
// close button that Finish enables; the other way round, an early reply would leave it locked.
bool ArenaResultLayer::initWith(bool victory) {
    if (!ZRLayer::init())
        return false;
    m_bVictory = victory;
    SoundEffect::Player().PreloadEffect(kCountSound);
    Init_Control();
    ApiCall_ARENA_SetResult(victory);
    return true;
}

void ArenaResultLayer::Init_Control() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    m_pGroup = gx::Node::create();
    // The group sits at the middle of the window, so the coordinates below are offsets from the
    // screen's centre and negative values lie left of or under it.
    m_pGroup->setPosition(gx::Point(win.width / 2, win.height / 2));
    addChild(m_pGroup);
    Picture(m_pGroup, "p_battle/arena/blackdot.png", gx::Point(0, 0), gx::Size(640, 653));
    Picture(m_pGroup, "p_battle/arena/browndot.png", gx::Point(0, -427.5f), gx::Size(640, 105));
    Picture(m_pGroup, "p_battle/arena/artop.png", gx::Point(1, 375));
    const bool ranking = g_ArenaBattleData.m_eBattleKind == EARENA_BATTLE_KIND_RANKING;
    Text(m_pGroup, ZRUI::DisplayText(ranking ? kTitleRanking : kScoreText),
         {.size = 26, .colour = gx::Color3B(255, 153, 0)}, gx::Point(-194, 331));
    // Starts with the sign of the outcome; scheduleGetScore rewrites the whole text, sign
    // included, on its ticks.
    m_pGainLabel = Text(m_pGroup, m_bVictory ? "+0" : "-0", {.size = 48, .colour = gx::Color3B(255, 0, 0)},
                        gx::Point(-198, 303));
    Text(m_pGroup, ZRUI::DisplayText(kScoreText), {.size = 26, .colour = gx::Color3B(255, 0, 0)},
         gx::Point(-24, 327));
    m_pTotalLabel = Text(m_pGroup, "0", {.size = 26, .alignment = 0x21}, gx::Point(227, 327));
    Text(m_pGroup, ZRUI::DisplayText(kWinsText), {.size = 26, .colour = gx::Color3B(102, 255, 255)},
         gx::Point(-24, 301));
    m_pWinsLabel = Text(m_pGroup, "0", {.size = 26, .alignment = 0x21}, gx::Point(227, 301));
    if (m_bVictory) {
        Picture(m_pGroup, ZRUTIL::GetResDir(12, "battle/arena/victory"), gx::Point(-100.5f, 408.5f),
                gx::Size(303, 129));
        Picture(m_pGroup, ZRUTIL::GetResDir(11, "nc_sd_3"), gx::Point(178.5f, 415.5f), gx::Size(117, 117));
    } else {
        Picture(m_pGroup, ZRUTIL::GetResDir(12, "battle/arena/defeat"), gx::Point(-103, 415),
                gx::Size(282, 186));
        Picture(m_pGroup, ZRUTIL::GetResDir(11, "nc_sd2_7"), gx::Point(178.5f, 415.5f), gx::Size(117, 117));
    }
    for (float x : {-155.0f, 157.0f})
        if (gx::Scale9Sprite* plate = gx::Scale9Sprite::create("p_battle/arena/arbox_01.png")) {
            plate->setContentSize(gx::Size(304, 40));
            plate->setPosition(gx::Point(x, 251));
            m_pGroup->addChild(plate);
        }
    // The level text is the table's: its %d is filled by the checked substitution.
    ZRGameData* data = ZRGameData::GetInst();
    const gx::Color3B orange(255, 153, 0);
    Text(m_pGroup, ZRUTIL::FillText(ZRUI::DisplayText(kLevelText), {data->mem_lvl}),
         {.size = 28, .colour = orange}, gx::Point(-267, 251));
    Text(m_pGroup, data->m_UserLocal.user_nick, {.size = 28, .colour = orange}, gx::Point(-146, 251));
    Text(m_pGroup, ZRUTIL::FillText(ZRUI::DisplayText(kLevelText), {g_ArenaBattleData.GetOpponentLevel()}),
         {.size = 28, .colour = orange}, gx::Point(45, 251));
    Text(m_pGroup, g_ArenaBattleData.m_strOpponentNick, {.size = 28, .colour = orange}, gx::Point(166, 251));
    for (int c = 0; c < kCategories; ++c) {
        m_pToggles[c] = ZR_Default::MakeScale9CButton(
            m_pGroup, ZRUTIL::GetResDir(11, "white").c_str(), gx::Size(194, 23), kToggleTexts[c],
            gx::Point(kCheckX[c] + 100, -382.5f), {.size = 20, .colour = gx::Color3B(0, 0, 0)});
        if (m_pToggles[c]) {
            // The tag carries the category, which ToggleButtonUp reads back to know what was
            // pressed. The selected state matches m_bToggle, which starts as true for the three
            // categories.
            m_pToggles[c]->setTag(c);
            m_pToggles[c]->setSelected(true);
            m_pToggles[c]->addHandler(this, GX_CONTROL(ArenaResultLayer::ToggleButtonUp),
                                      gx::ControlEvent::TouchUpInside);
        }
        Picture(m_pGroup, ZRUTIL::GetResDir(11, "aicon_014"), gx::Point(kCheckX[c], -386.5f));
        m_pChecks[c] = Picture(m_pGroup, ZRUTIL::GetResDir(11, "bannercheck"), gx::Point(kCheckX[c], -382.5f),
                               gx::Size(35, 27));
    }
    m_pCloseButton =
        ZR_Default::MakeScale9CButton(m_pGroup, ZRUTIL::GetResDir(11, "button 005").c_str(),
                                      gx::Size(159, 60), kCloseText, gx::Point(-0.5f, -446), {.size = 26});
    if (m_pCloseButton) {
        m_pCloseButton->addHandler(this, GX_CONTROL(ArenaResultLayer::CloseButtonUp),
                                   gx::ControlEvent::TouchUpInside);
        // The way out opens once the result is in.
        m_pCloseButton->setEnabled(false);
    }
}

gx::ControlButton* ArenaResultLayer::GetToggle(int category) const {
    return category >= 0 && category < kCategories ? m_pToggles[category] : nullptr;
}

// Units are numbered in the order they were added, 0 to 9 over both sides. The result is also null
// for a valid unit whose row drawUnit has not made yet.
gx::Label* ArenaResultLayer::GetNumberLabel(int unit, int category) const {
    return unit >= 0 && unit < 2 * kRows && category >= 0 && category < kCategories
               ? m_pNumbers[unit][category]
               : nullptr;
}

gx::Node* ArenaResultLayer::GetBar(int unit, int category) const {
    return unit >= 0 && unit < 2 * kRows && category >= 0 && category < kCategories ? m_pBars[unit][category]
                                                                                    : nullptr;
}

// Drops null and anything past ten units, because the per-unit arrays have 2 * kRows lines and are
// indexed by position in m_Units. The limit is on the total, not on a side.
void ArenaResultLayer::Add(ArenaResultUnitInfo* info) {
    if (info && m_Units.size() < static_cast<size_t>(2 * kRows))
        m_Units.pushBack(info);
}

// Makes the rows anew and sets their running values back to the start, so it can be called again
// at any time. Drawing does not fill the bars: they stay at kMinBar and the numbers at 0 until the
// count-up moves them.
void ArenaResultLayer::drawUnit() {
    int rows[2] = {0, 0};
    for (size_t u = 0; u < m_Units.size(); ++u) {
        ArenaResultUnitInfo* info = m_Units[u];
        const int side = info->m_bPlayerSide ? 0 : 1;
        // Rows are counted per side, so the order in which the sides are mixed in m_Units does not
        // matter. A sixth unit on one side gives min(5, 4) = 4 and lands on the fifth row, over
        // the unit already there.
        const int k = std::min(rows[side]++, kRows - 1);
        // The old bars and labels are children of this node and go with it; their pointers in
        // m_pBars and m_pNumbers are replaced below.
        if (m_pUnitNodes[u])
            m_pUnitNodes[u]->removeFromParent();
        gx::Node* node = gx::Node::create();
        m_pGroup->addChild(node);
        m_pUnitNodes[u] = node;
        gx::Sprite* thumb = Picture(node, ZRUTIL::GetResDir(2, info->m_strName),
                                    gx::Point(side ? 56.0f : -256.0f, 173.0f - 120 * k));
        // Brings the picture to a width of 104 whatever its own size: one 208 wide is scaled by
        // 0.5. An empty sprite has width 0 and must not reach the division.
        if (thumb->getContentSize().width > 0)
            thumb->setScale(104 / thumb->getContentSize().width);
        const float barX = side ? 108.0f : -204.0f;
        const float labelX = side ? 311.0f : -3.0f;
        const float barY[3] = {204.5f, 171.5f, 138.5f};
        const float labelY[3] = {205, 171, 139};
        for (int c = 0; c < kCategories; ++c) {
            m_fBarWidth[u][c] = kMinBar;
            m_fShown[u][c] = 0;
            gx::Scale9Sprite* bar = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "white"));
            // A plain node takes the bar's place when its picture is missing, so the calls below
            // and the count-up still have something to work on.
            gx::Node* barNode = bar ? static_cast<gx::Node*>(bar) : gx::Node::create();
            barNode->setContentSize(gx::Size(kMinBar, 29));
            // Anchored at its left edge, so the bar grows to the right when the count-up widens
            // it.
            barNode->setAnchorPoint(gx::Point(0, 0.5f));
            barNode->setPosition(gx::Point(barX, barY[c] - 120 * k));
            barNode->setColor(kBarColours[c]);
            barNode->setVisible(m_bToggle[c]);
            node->addChild(barNode);
            m_pBars[u][c] = barNode;
            m_pNumbers[u][c] =
                Text(node, "0", {.size = 22, .alignment = 0x21}, gx::Point(labelX, labelY[c] - 120 * k));
            m_pNumbers[u][c]->setVisible(m_bToggle[c]);
        }
    }
}

// ---- The report ----

void ArenaResultLayer::ApiCall_ARENA_SetResult(bool victory) {
    // Stops a second report after a success and a parallel one while the first is still out, so
    // pressing retry repeatedly can't book the result twice.
    if (m_bReported || IsRequesting())
        return;
    const bool ranking = g_ArenaBattleData.m_eBattleKind == EARENA_BATTLE_KIND_RANKING;
    // The callback takes nothing but the sender, so the outcome travels in the choice of callback;
    // both end in Finish.
    const gx::ObjectFn done = victory ? GX_CALLO(ArenaResultLayer::finish_ApiCall_ARENA_SetResult_Victory)
                                      : GX_CALLO(ArenaResultLayer::finish_ApiCall_ARENA_SetResult_Defeat);
    // A busy slot offers the retry of the same report.
    if (!SendRequest(ranking ? kFriendResultPath : kResultPath, MakeReportBody(g_ArenaBattleData, victory),
                     done, EREQUEST_BUSY_QUIET))
        ZRGameData::GetInst()->RequestErrorRetryMsg(this, GX_CONTROL(ArenaResultLayer::BtnRetry));
}

void ArenaResultLayer::BtnRetry(gx::Ref*, unsigned) {
    ApiCall_ARENA_SetResult(m_bVictory);
}

void ArenaResultLayer::finish_ApiCall_ARENA_SetResult_Victory(gx::Ref* sender) {
    Finish(sender, true);
}

void ArenaResultLayer::finish_ApiCall_ARENA_SetResult_Defeat(gx::Ref* sender) {
    Finish(sender, false);
}

void ArenaResultLayer::Finish(gx::Ref* sender, bool victory) {
    ZRGameData* data = ZRGameData::GetInst();
    // Its boxes offer the retry of the same report.
    const ZRReply reply = TakeReplyAsIs(sender);
    int result = 0;
    // A reply without a readable result counts as a failure. Nothing has been booked at this point
    // and m_bReported is still false, so the retry passes the guard in ApiCall_ARENA_SetResult.
    if (!reply.Read("result", result)) {
        data->RequestErrorRetryMsg(this, GX_CONTROL(ArenaResultLayer::BtnRetry));
        return;
    }
    if (result != 1) {
        data->RequestErrorData(result, this, GX_CONTROL(ArenaResultLayer::BtnRetry));
        return;
    }
    // Has to be set before StartCountUp below, which returns at once without it.
    m_bReported = true;
    const bool ranking = g_ArenaBattleData.m_eBattleKind == EARENA_BATTLE_KIND_RANKING;
    int score = 0;
    int silver = 0;
    reply.Read("get_score", score);
    reply.Read("give_silver", silver);
    if (victory) {
        if (ranking) {
            // A ranking victory pays silver and leaves the score and wins as they are. The clamp
            // keeps a negative amount from taking silver away.
            m_nGainTarget = std::max(silver, 0);
            data->mem_silv += m_nGainTarget;
        } else {
            m_nGainTarget = std::max(score, 0);
            g_ArenaBattleData.m_nScore += m_nGainTarget;
            // Only a list battle counts towards the arena wins.
            g_ArenaBattleData.m_nWins += 1;
        }
    } else if (!ranking) {
        // A defeat's score change is expected to be zero or negative; a positive one is treated as
        // no loss. With -12 the label counts to 12, and a score of 5 becomes max(0, 5 - 12) = 0. A
        // ranking defeat skips this, so its gain target stays 0.
        const int loss = std::min(score, 0);
        m_nGainTarget = -loss;
        g_ArenaBattleData.m_nScore = std::max(0, g_ArenaBattleData.m_nScore + loss);
    }
    if (m_pCloseButton)
        m_pCloseButton->setEnabled(true);
    StartCountUp();
}

// ---- The count-up ----

void ArenaResultLayer::StartCountUp() {
    if (!m_bReported)
        return;
    SoundEffect::Player().PlaySE(kCountSound, true);
    m_bCounting = true;
    schedule(GX_TIMER(ArenaResultLayer::scheduleGetScore));
}

// Also called from onExit and ToggleButtonUp, when a count may or may not be running.
void ArenaResultLayer::StopCountUp() {
    m_bCounting = false;
    unschedule(GX_TIMER(ArenaResultLayer::scheduleGetScore));
    SoundEffect::Player().UnloadEffect(kCountSound);
}

// Moves the shown values by a share of their targets for the time passed and caps them there, so
// large and small numbers finish together. The tick that reaches a target still counts as moving;
// the count ends on the following one.
void ArenaResultLayer::scheduleGetScore(float dt) {
    bool moving = false;
    if (m_fGainShown < m_nGainTarget) {
        // The gain takes about one second: with a target of 30 and dt 0.1, a tick adds 3. The cap
        // makes the last value exact, which matters because the label cuts off fractions.
        m_fGainShown = std::min<float>(m_fGainShown + m_nGainTarget * dt, static_cast<float>(m_nGainTarget));
        moving = true;
    }
    if (m_pGainLabel) {
        std::string gain(m_bVictory ? "+" : "-");
        gain += std::to_string(static_cast<int>(m_fGainShown));
        m_pGainLabel->setString(gain);
    }
    const float score = static_cast<float>(std::max(g_ArenaBattleData.m_nScore, 0));
    if (m_fTotalShown < score) {
        // Half the score per second, so about two seconds, but never slower than one point per
        // second. For a score of 1 and dt 0.1 the step is max(0.05, 0.1) = 0.1. The wins below
        // follow the same rule.
        m_fTotalShown = std::min(m_fTotalShown + std::max(score * 0.5f * dt, dt), score);
        moving = true;
    }
    if (m_pTotalLabel)
        m_pTotalLabel->setString(Money(static_cast<long long>(m_fTotalShown)));
    const float wins = static_cast<float>(std::max(g_ArenaBattleData.m_nWins, 0));
    if (m_fWinsShown < wins) {
        m_fWinsShown = std::min(m_fWinsShown + std::max(wins * 0.5f * dt, dt), wins);
        moving = true;
    }
    if (m_pWinsLabel)
        m_pWinsLabel->setString(Money(static_cast<long long>(m_fWinsShown)));
    // Guards the division below. With a maximum of zero, as when the toggles are all off, the bars
    // and numbers are left as drawUnit made them.
    if (m_nBarMax > 0) {
        for (size_t u = 0; u < m_Units.size(); ++u) {
            for (int c = 0; c < kCategories; ++c) {
                // A hidden category is not advanced and does not keep the timer alive.
                if (!m_bToggle[c])
                    continue;
                const int v = m_Units[u]->Value(c);
                // The value's share of kBarWidth in whole units, but at least kMinBar. With a
                // maximum of 1000, a value of 500 gives 101, while 20 gives 4 and is raised to 10,
                // so a small or zero value still shows a stub.
                const float target = std::max(
                    static_cast<float>(static_cast<int>(static_cast<float>(v) / m_nBarMax * kBarWidth)),
                    kMinBar);
                if (m_fBarWidth[u][c] < target) {
                    m_fBarWidth[u][c] = std::min(m_fBarWidth[u][c] + target * 0.5f * dt, target);
                    if (m_pBars[u][c])
                        m_pBars[u][c]->setContentSize(gx::Size(m_fBarWidth[u][c], 29));
                    moving = true;
                }
                if (m_fShown[u][c] < v) {
                    // Runs from 0 in about two seconds, apart from the bar, which starts at
                    // kMinBar and so arrives a little earlier.
                    m_fShown[u][c] = std::min(m_fShown[u][c] + v * 0.5f * dt, static_cast<float>(v));
                    moving = true;
                }
                if (m_pNumbers[u][c])
                    m_pNumbers[u][c]->setString(Money(static_cast<long long>(m_fShown[u][c])));
            }
        }
    }
    // Every number runs to its value; the count stops once nothing moves.
    if (!moving)
        StopCountUp();
}

void ArenaResultLayer::ToggleButtonUp(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    if (!button)
        return;
    const int c = button->getTag();
    // The tag indexes the arrays below, so it is checked before anything is switched.
    if (c < 0 || c >= kCategories || !m_pChecks[c])
        return;
    m_bToggle[c] = !m_bToggle[c];
    button->setSelected(m_bToggle[c]);
    m_pChecks[c]->setVisible(m_bToggle[c]);
    // The scale follows the categories still on and replaces the one given to SetBarMaximum. If
    // the highest values are 900 dealt, 400 taken and 100 healed, switching off dealt lowers it to
    // 400 and the bar for 400 taken fills the full width.
    m_nBarMax = 0;
    for (ArenaResultUnitInfo* info : m_Units)
        for (int k = 0; k < kCategories; ++k)
            if (m_bToggle[k])
                m_nBarMax = std::max(m_nBarMax, info->Value(k));
    // The rows must be rebuilt because the count-up only widens bars: one grown under a smaller
    // maximum would never shrink to its new target.
    drawUnit();
    if (m_bReported) {
        // Replays the animation from zero without booking anything again, since the targets and
        // totals are untouched. Before the report is in there is no count to restart, and the
        // redrawn rows wait for Finish.
        StopCountUp();
        m_fGainShown = 0;
        m_fTotalShown = 0;
        m_fWinsShown = 0;
        StartCountUp();
    }
}

void ArenaResultLayer::CloseButtonUp(gx::Ref*, unsigned) {
    if (!m_bReported)
        return;
    // Set before the hub is made, so the choice of its first layer is in place whenever scene()
    // reads it.
    gsSelectOffice::s_eStartLayerName = 2;
    gx::Scene* hub = gsSelectOffice::scene();
    ZRGameData::GetInst()->ForceRemoveWaitingLayer();
    // Without a hub the player stays on this screen and can press the button again.
    if (!hub)
        return;
    gx::Director::getInstance()->replaceScene(hub);
    gx::TextureCache::getInstance()->removeUnusedTextures();
}

void ArenaResultLayer::onExit() {
    // Leaving in the middle of a count would otherwise keep the timer scheduled and the count
    // sound loaded.
    StopCountUp();
    ZRLayer::onExit();
}
