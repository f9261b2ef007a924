/*
 * Lists the PvP bosses and leads from a chosen one to the ally choice. init starts the page tour,
 * builds the fixed parts and sends the request; the reply fills the rows and makes the table,
 * whose challenge buttons call ButtonUpAction. That handler checks the row, writes the boss into
 * g_StoryBattleData and lays PvPBoss_SelectAlly over the list. While a tour runs, the back button
 * is off, the lock is ignored and only the first row goes on.
 */
#include "arena/PvPBoss_SelectBoss.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "arena/PvPBarFrame.h"
#include "arena/PvPBoss_SelectAlly.h"
#include "arena/PvPCover.h"
#include "arena/PvPReplyBox.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "tutorial/PageTourStart.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kViewSize(610, 424);
// The view is 424 high and shows three whole rows and 34 points of a fourth, so four bosses
// already need scrolling.
constexpr float kRowHeight = 130;
// The table's lower left corner at (-305, -326) from the window centre.
const gx::Point kViewOffset(0, -326 + 424.0f / 2);
constexpr float kScrollbarGap = 5;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

PvPBoss_SelectBoss* PvPBoss_SelectBoss::create() {
    return gx::initialised(new PvPBoss_SelectBoss(), &PvPBoss_SelectBoss::init);
}

bool PvPBoss_SelectBoss::init() {
    if (!ZRLayer::init())
        return false;
    // Comes before Init_Controls, which looks at g_pPageTutorialMgr to decide whether the back
    // button starts enabled.
    PageTourStart::Start(kTourType);
    Init_Controls();
    Request_PvPBossList();
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void PvPBoss_SelectBoss::Init_Controls() {
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, Common("bg_001").c_str(), gx::Point(0, 0));

    gx::Node* top = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 304));
    if (gx::Sprite* bar =
            Defaults::MakeSprite(top, ZRUTIL::GetResDir(0, "p_battle/story/bar_010.png").c_str(),
                                 gx::Rect(200, 0, 431, 58), gx::Point(-105, 0))) {
        bar->setColor(gx::Color3B(200, 0, 0));
    }
    Defaults::MakeSprite(top, ZRUTIL::GetResDir(12, "icon_083").c_str(), gx::Point(-153, 0));
    m_pBack =
        ControlUtil::CreateButton(ZRUTIL::GetResDir(12, "icon_049").c_str(), gx::Point(220, 3),
                                  gx::Size(143, 67), this, GX_CONTROL(PvPBoss_SelectBoss::BackButton), 1);
    if (m_pBack) {
        m_pBack->setName("btn.pvpboss.back");
        m_pBack->setEnabled(!g_pPageTutorialMgr);
        top->addChild(m_pBack);
        // The two scales multiply to 1 (0.9 by 1 / 0.9), so the pulse is back at full size every
        // 1.2 seconds and does not drift.
        m_pBack->runAction(gx::RepeatForever::create(
            gx::Sequence::create({gx::ScaleBy::create(0.6f, 0.9f), gx::ScaleBy::create(0.6f, 1 / 0.9f)})));
    }

    gx::Node* header = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 248));
    Defaults::MakeSprite(header, Common("bar 002").c_str(), gx::Point(0, 0));
    Defaults::MakeLabelTTF(header, kHeaderText, {.font = EFONT_ROLE_BOX, .effect = EFONT_EFF_SHADOW},
                           gx::Point(0, 3));

    gx::Node* info = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 161));
    if (gx::Sprite* box = Defaults::MakeSprite(info, Common("box 007").c_str(), gx::Point(0, 0))) {
        const gx::Size size = box->getContentSize();
        // Stretches the box to 640 by 120 whatever its picture measures: one of 320 by 60 gets 2
        // and 2. An empty size is left alone, as it would divide by zero.
        if (size.width > 0 && size.height > 0) {
            box->setScaleX(640 / size.width);
            box->setScaleY(120 / size.height);
        }
    }
    if (gx::Sprite* guide = Defaults::MakeSprite(info, Common("nc_sd2_1").c_str(), gx::Point(190, 5)))
        guide->setScale(0.75f);
    Defaults::MakeLabelTTF(info, ZRUI::DisplayTextLF(1600).c_str(), {.size = 24}, gx::Point(-70, 20),
                           gx::Size(400, 0));
    Defaults::MakeLabelTTF(info, 1508, {.font = EFONT_ROLE_BOX}, gx::Point(-115, -30));
    Defaults::MakeSprite(info, ZRUTIL::GetResDir(0, "p_battle/pvp_ui/icon_084.png").c_str(),
                         gx::Point(-35, -30));
    m_pSeals = Defaults::MakeLabelTTF(
        info, (ZRUI::DisplayText(55) + "  " + std::to_string(ZRGameData::GetInst()->mem_seal_cnt)).c_str(),
        {.alignment = 0x10}, gx::Point(5, -30));
}

void PvPBoss_SelectBoss::Request_PvPBossList() {
    if (!SendRequest(kListPath, {}, GX_CALLO(PvPBoss_SelectBoss::finish_PvPBossList)))
        Leave();
}

void PvPBoss_SelectBoss::finish_PvPBossList(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    if (!PvPReplyBox::Accept(reply)) {
        Leave();
        return;
    }
    for (const ZRReply row : reply.List("item_count", "item_data"))
        if (PvPBossBattleData* boss = PvPBossBattleData::create(row))
            AddRow(boss, false);
    // Made after the loop, so the table finds its rows in place. Rows that
    // PvPBossBattleData::create refused are not among them.
    CreateTable(this, kViewOffset, kViewSize, kRowHeight, kScrollbarGap);
}

void PvPBoss_SelectBoss::Leave() {
    // The tour cannot go on without its list; its driver and counter go with it.
    PageTourStart::Drop();
    removeFromParent();
}

void PvPBoss_SelectBoss::CellReady(PvPBoss_TableViewCell* cell, bool made) {
    // Only a newly made cell is bound; one that comes by again still has its handler from the
    // first time.
    if (!made)
        return;
    if (gx::ControlButton* challenge = cell->GetChallengeButton())
        challenge->addHandler(this, GX_CONTROL(PvPBoss_SelectBoss::ButtonUpAction),
                              gx::ControlEvent::TapWithoutDrag);
}

// The checks run in order and each can end the press: no record, locked stage, too few seals,
// wrong row in a tour. g_StoryBattleData is written only after all have passed, so a refused press
// leaves it alone. The boss is looked up from the sender, since one handler serves every cell.
void PvPBoss_SelectBoss::ButtonUpAction(gx::Ref* sender, unsigned) {
    const PvPBossBattleData* boss = RecordOf(sender);
    if (!boss)
        return;
    SoundEffect::Player().PlaySE(0, false);
    const bool tour = g_pPageTutorialMgr != nullptr;
    // A tour may challenge a boss whose stage is not cleared yet; otherwise the notice names the
    // chapter and section that unlock it.
    if (boss->IsLocked() && !tour) {
        if (BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, true)) {
            box->SetTitleAndMessage(
                ZRUI::DisplayText(kNoticeText).c_str(),
                ZRUTIL::FillText(ZRUI::DisplayText(kLockedText), {boss->clr_chap_no, boss->clr_sect_no})
                    .c_str(),
                nullptr);
            addChild(box, kBoxZOrder);
        }
        return;
    }
    const int seals = ZRGameData::GetInst()->mem_seal_cnt;
    // With a cost of 30 and 12 seals held, the text is filled with 18 and 12. A count equal to the
    // cost passes, and a tour is not excused.
    if (seals < boss->bs_bat_seal) {
        if (BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, true)) {
            box->SetTitleWithColor(ZRUI::DisplayText(kNoticeText).c_str(), gx::Color3B(255, 255, 0));
            box->SetMessageWithColor(
                ZRUTIL::FillText(ZRUI::DisplayTextLF(kShortText), {boss->bs_bat_seal - seals, seals}).c_str(),
                gx::Color3B(255, 0, 0));
            box->SetSubMessageWithColor(ZRUI::DisplayTextLF(kShortSubText).c_str(), gx::Color3B::white());
            addChild(box, kBoxZOrder);
        }
        return;
    }
    if (tour && RowOf(sender) != 0)
        return;
    // The ally choice expects the kind and boss to be in place, and its create already sends a
    // request, so these come first.
    g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_PVP_BOSS;
    g_StoryBattleData.m_nPvPBattleNo = boss->bs_bat_no;
    g_StoryBattleData.m_nPvPSealCost = boss->bs_bat_seal;
    PvPBoss_SelectAlly* picker = PvPBoss_SelectAlly::create();
    if (!picker)
        return;
    addChild(picker, kAllyZOrder);
    update(0);
    // Reported only once the picker is attached; if none could be made, the tour stays at its
    // step.
    if (tour)
        PageTourStart::Report();
}

void PvPBoss_SelectBoss::BackButton(gx::Ref*, unsigned) {
    if (g_pPageTutorialMgr)
        return;
    removeFromParent();
}

void PvPBoss_SelectBoss::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool PvPBoss_SelectBoss::onTouchBegan(gx::Touch* touch) {
    return PvPBarFrame::ClaimsTouch(this, m_pFrame, touch);
}

void PvPBoss_SelectBoss::update(float) {
    // The table is handed over beside the frame, and is fetched anew each time because it is made
    // only when the reply arrives.
    PvPCover::Update(this, {m_pFrame, GetTableView()});
}
