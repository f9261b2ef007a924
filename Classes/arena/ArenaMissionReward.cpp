/*
 * Builds the mission page, asks the server for the player's progress and fills the page from the
 * reply. init calls CreateUI, which lays out the header, the progress bar and an empty reward list
 * and then sends the request; finish_ApiCall_MissionReward later sets the level, the bar's width
 * and the rows. The hub's bars are sent away in CreateUI and brought back in onExit, so the two
 * calls must stay paired.
 */
#include "arena/ArenaMissionReward.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/ArenaHubBars.h"
#include "arena/listArenaMissionReward.h"
#include "network/ZRFormBody.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <climits>

namespace {

const gx::Size kViewSize(600, 717);
const gx::Size kCellSize(600, 120);
// The table's centre from the window centre: its lower left corner at (-300, -477.5).
constexpr float kViewX = 0;
// The centre is half the view's height above its lower edge: -477.5 + 358.5 = -119.
constexpr float kViewY = -477.5f + 717.0f / 2;
constexpr float kFillWidth = 282;
constexpr float kFillHeight = 28;

std::string Arena(const char* name) {
    return ZRUTIL::GetResDir(0, std::string("p_battle/arena/") + name);
}

} // namespace

ArenaMissionReward* ArenaMissionReward::create() {
    return gx::initialised(new ArenaMissionReward(), &ArenaMissionReward::init);
}

ArenaMissionReward::~ArenaMissionReward() {
    // Gives back the reference that came with the new in CreateUI; it is null if init stopped
    // before that.
    if (m_pList)
        m_pList->release();
}

bool ArenaMissionReward::init() {
    if (!ZRLayer::init())
        return false;
    setTouchEnabled(true);
    CreateUI();
    return true;
}

void ArenaMissionReward::CreateUI() {
    // Undone by onExit, not by the back button, so the bars return whichever way the page leaves.
    ArenaHubBars::Enable(false);
    m_pGroup = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 99);
    if (gx::Sprite* back =
            Defaults::MakeSprite(m_pGroup, ZRUTIL::GetResDir(11, "bg_001").c_str(), gx::Point(0, 0)))
        back->setScale(2);
    if (gx::Sprite* bar =
            Defaults::MakeSprite(m_pGroup, ZRUTIL::GetResDir(11, "bar 006").c_str(), gx::Point(0, 445))) {
        Defaults::MakeSprite(bar, ZRUTIL::GetResDir(12, "nicon_041").c_str(), gx::Point(317, 36));
        Defaults::MakeSprite(bar, ZRUTIL::GetResDir(11, "button 003").c_str(), gx::Point(56, 36));
    }
    m_pBack = ZR_Default::MakeScale9CButton(m_pGroup, ZRUTIL::GetResDir(12, "button 004").c_str(),
                                            gx::Size(81, 44), 0, gx::Point(-260, 445), ZRTextStyle{});
    if (m_pBack) {
        // The button answers on touch down, when the page is removed at once, so it does not zoom.
        m_pBack->setZoomOnTouchDown(false);
        m_pBack->addHandler(this, GX_CONTROL(ArenaMissionReward::BtnBack), gx::ControlEvent::TouchDown);
    }

    ZRCellParts::MakePicture(m_pGroup, ZRUTIL::GetResDir(12, "battle/arena/amtxt06"), gx::Point(-68, 394),
                             gx::Size());
    m_pLevel = Defaults::MakeLabelTTF(m_pGroup, "99", {.font = EFONT_ROLE_NUMBER}, gx::Point(50, 394.5f));

    ZRCellParts::MakePicture(m_pGroup, Arena("dragon02.png"), gx::Point(-28, 345), gx::Size(292, 28));
    m_pFill = ZRCellParts::MakePicture(m_pGroup, Arena("dragon03.png"), gx::Point(-174, 345), gx::Size());
    // Anchored at its left edge, the fill grows to the right from x = -174 as its texture
    // rectangle widens.
    m_pFill->setAnchorPoint(gx::Point(0, 0.5f));
    // Zero width keeps the bar empty until the reply brings the percentage.
    m_pFill->setTextureRect(gx::Rect(0, 0, 0, kFillHeight));
    ZRCellParts::MakePicture(m_pGroup, Arena("dragon01.png"), gx::Point(-21, 342.5f), gx::Size(366, 65));
    const gx::Point reward(190.5f, 345.5f);
    Defaults::MakeScale9Sprite(m_pGroup, Arena("but01.png").c_str(), gx::Size(87, 87), reward, 0);
    gx::Sprite* glow = ZRCellParts::MakePicture(m_pGroup, Arena("but02.png"), reward, gx::Size());
    // Fades out for one second and in for one second, without end, behind the reward picture added
    // after it.
    glow->runAction(gx::RepeatForever::create(
        gx::Sequence::createWithTwoActions(gx::FadeOut::create(1.0f), gx::FadeIn::create(1.0f))));
    ZRCellParts::MakePicture(m_pGroup, Arena("but03.png"), reward, gx::Size());

    Defaults::MakeScale9Sprite(m_pGroup, ZRUTIL::GetResDir(11, "32x32_b").c_str(), gx::Size(564, 67),
                               gx::Point(0, 281.5f), 0);
    Defaults::MakeLabelTTF(m_pGroup, kNoticeText, {.font = EFONT_ROLE_NUMBER, .size = 20},
                           gx::Point(0, 281.5f), gx::Size(539, 55));

    // Made before the request is sent, because the reply adds its rows straight to this list.
    m_pList = new listArenaMissionReward();
    m_pList->CreateTableView(this, kViewX, kViewY, kViewSize, kCellSize);
    // The page takes every touch; its table, asked before it, scrolls with its own.
    if (GdTableView* table = m_pList->GetTableView())
        table->setTouchPriority(kTouchPriority - 1);
    ApiCall_MissionReward();
    m_pList->SetVisible(true);
}

void ArenaMissionReward::ApiCall_MissionReward() {
    SendRequest(kMissionPath, {}, GX_CALLO(ArenaMissionReward::finish_ApiCall_MissionReward));
}

void ArenaMissionReward::finish_ApiCall_MissionReward(gx::Ref* sender) {
    // TakeReply gives an empty reply on failure, and the level, the bar and the list then stay as
    // CreateUI left them.
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (!reply)
        return; // its box is up; the page stays for the back button
    const int level = static_cast<int>(reply.Clamped("mission_level", 0, INT_MAX, 0));
    ZRCellParts::SetText(m_pLevel, std::to_string(level));
    // Held to 0..100 so that the fill cannot run past its frame; a missing value counts as 0.
    const long long percent = reply.Clamped("mission_per", 0, 100, 0);
    // The width is a share of 282 points: 50 percent shows 141 and 100 percent the full 282.
    m_pFill->setTextureRect(gx::Rect(0, 0, percent * kFillWidth / 100, kFillHeight));
    for (const ZRReply item : reply.List("reward_info").First(kMostRewards)) {
        const int kind = item.Int("reward_type");
        // A reward of type 0 gets no row but still uses up one of the kMostRewards elements read.
        if (kind == 0)
            continue;
        // Only the exact text "N" means not received; any other text puts the mark on the row.
        m_pList->Add(new ST_ArenaMissionReward(item.Int("level"), kind, item.Int("reward_value"),
                                               item.Int("reward_cnt"), item.Text("get_yn") != "N"),
                     true);
    }
}

void ArenaMissionReward::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    removeFromParent();
}

void ArenaMissionReward::onExit() {
    // Done before the base class's onExit.
    ArenaHubBars::Enable(true);
    ZRLayer::onExit();
}

void ArenaMissionReward::registerWithTouchDispatcher() {
    // The last argument makes the handler swallow what it claims, and onTouchBegan claims every
    // touch, so nothing reaches handlers asked after this page.
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool ArenaMissionReward::onTouchBegan(gx::Touch*) {
    return true;
}
