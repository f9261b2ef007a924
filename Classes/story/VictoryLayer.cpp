/*
 * Shows the victory picture while two jobs run side by side: caching the textures of the next
 * screens and reporting the battle to the server. Init starts both; CompleteLoading and
 * PostProcessNetwork each set a flag, and EnableWhenReady turns the button on once both are set,
 * in whichever order they finish. ProcessJSON checks the reply and stores the result and the cards
 * in g_StoryBattleData. The button then runs the callback after a success, or sends the report
 * again after a failure.
 */
#include "story/VictoryLayer.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "battle/BattleLoadingLayer.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "story/StoryScreenPlace.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "zrcommon/StoryResultSeal.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

// Shared by the banner and both burst pictures, so that they stay on top of each other.
constexpr float kBannerY = 136;
const gx::Point kButtonAt(0, -400);
const gx::Point kLabelAt(-1, -397);
const gx::Point kProgressAt(250, -400);

// The report's URL: the event chapters have one of their own, the story one
// per difficulty; "" for a difficulty that has none.
const char* StoryResultPath() {
    const StoryBattleData& b = g_StoryBattleData;
    // The kind is tested before the difficulty, so an event battle uses its one path at every
    // level.
    if (b.m_eBattleKind == ESTORY_BATTLE_KIND_STORY_EVENT)
        return "/story/StoryEvt_SetResult.php";
    switch (b.m_eBattleLevel) {
    case EBTN_BATTLE_LEVEL_PLAIN:
        return "/story/Story_SetResult.php";
    case EBTN_BATTLE_LEVEL_NORMAL:
        return "/story/Story_SetResultNormal.php";
    case EBTN_BATTLE_LEVEL_HARD:
        return "/story/Story_SetResultHard.php";
    default:
        // SendResult_StoryBattle tests for this empty path and sends nothing.
        return "";
    }
}

std::string Token() {
    // The SHA-1 of the seal text made from the battle key; both reports carry it as "fm_retno".
    return ZRUTIL::genSHA1(VictoryLayer::MakeBasicAuthString(g_StoryBattleData.m_strBattleKey).c_str());
}

// The battle's counters, last in either report.
const ZRFormBody& AddCounters(ZRFormBody& body) {
    // Adds to the caller's body and hands it back, so the result can go straight into SendReport.
    const StoryBattleData& b = g_StoryBattleData;
    return body.add("fm_magic_use_cnt", b.m_nMagicCount)
        .add("fm_battle_remain_time", b.m_nRemainTime)
        .add("fm_continue_cnt", b.m_nContinueCount);
}

void AddCardPicture(BattleLoadingLayer* loading, const std::string& name) {
    const std::string plain = BattleUtil::PlainPictureName(name);
    // A name that comes back empty is skipped, so the loader gets no path without a file name.
    if (!plain.empty())
        loading->AddFile(ZRUTIL::GetResDir(1, plain));
}

} // namespace

VictoryLayer* VictoryLayer::Create(gx::FiniteTimeAction* callback) {
    return gx::initialised(new VictoryLayer(), &VictoryLayer::Init, callback);
}

VictoryLayer::~VictoryLayer() {
    GX_SAFE_RELEASE(m_pCallBack);
}

bool VictoryLayer::Init(gx::FiniteTimeAction* callback) {
    // A null callback fails the creation, as the button would have nothing to run after a success.
    if (!callback || !ZRLayer::init())
        return false;
    // The flags are cleared before the steps below, because loading and the tutorial's report can
    // both finish inside this call and set them.
    m_bLoaded = m_bHandled = m_bSucceeded = false;
    m_pCallBack = callback;
    // The callback has to last until the player presses the button, well past this call.
    m_pCallBack->retain();
    setContentSize(gx::Size());
    // The button and its label must exist before loading and reporting start, as either may come
    // back at once and update them.
    Init_Controls();
    LoadingResultTextures();
    SoundBgm::Player().StopBgm();
    SoundEffect::Player().PlaySE(kSound, false);
    PlayRandomVoice();
    if (g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS)
        SendResult_BossBattle();
    else
        SendResult_StoryBattle();
    return true;
}

void VictoryLayer::onEnter() {
    ZRLayer::onEnter();
    // The place is worked out on entering because it needs the parent's space, and Init runs
    // before there is a parent.
    StoryScreenPlace::AtWindowCentre(this);
}

void VictoryLayer::onExit() {
    // The pending report is dropped as the layer leaves, so a late reply finds no screen to
    // update.
    m_Report.Drop();
    ZRLayer::onExit();
}

void VictoryLayer::cleanup() {
    GX_SAFE_RELEASE(m_pCallBack);
    ZRLayer::cleanup();
}

void VictoryLayer::Init_Controls() {
    CutInUtil::Stretched(this, 11, "black", 640, 960, gx::Point());
    if (gx::Sprite* banner = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/win/battle_victory.png"))) {
        banner->setPosition(0, kBannerY);
        addChild(banner);
    }
    m_pResultButton = ZR_Default::MakeScale9CButton(this, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                                    gx::Size(230, 94), 0, kButtonAt, ZRTextStyle{});
    if (m_pResultButton) {
        m_pResultButton->setName("btn.victory.result");
        if (gx::Scale9Sprite* off = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "button_022")))
            m_pResultButton->setBackgroundForState(off, gx::ControlState::Disabled);
        // Starts disabled; EnableWhenReady is what turns it on.
        m_pResultButton->setEnabled(false);
        m_pResultButton->addHandler(this, GX_CONTROL(VictoryLayer::ResultButton),
                                    gx::ControlEvent::TouchDown);
    }
    // The caption is a label apart from the button, and PostProcessNetwork switches it between
    // this text and the retry caption.
    m_pResultLabel = Defaults::MakeLabelTTF(this, kTextResult, ZRTextStyle{}, kLabelAt, 1);

    // The title's burst: one copy settles from twice its size, the other
    // grows and fades over it.
    const std::string burst = ZRUTIL::GetResDir(12, "battle/battle_victory_06");
    if (gx::Scale9Sprite* settle = burst.empty() ? nullptr : gx::Scale9Sprite::create(burst)) {
        settle->setPosition(0, kBannerY);
        settle->setScale(2);
        // Hidden until the Show action; otherwise the picture would stand there at twice its size
        // during the delay.
        settle->setVisible(false);
        addChild(settle);
        // The two bursts follow on: this one appears at 0.5 s and reaches normal size at 0.8 s,
        // just when the flash below appears, which grows to 1.5 times and is gone at 1.1 s. A
        // change to one delay needs the other changed too.
        settle->runAction(gx::Sequence::create({gx::DelayTime::create(0.5f), gx::Show::create(),
                                                gx::EaseIn::create(gx::ScaleTo::create(0.3f, 1), 3)}));
    }
    if (gx::Sprite* flash = CutInUtil::Picture(burst)) {
        flash->setPosition(0, kBannerY);
        flash->setVisible(false);
        addChild(flash);
        flash->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.8f), gx::Show::create(),
             gx::Spawn::createWithTwoActions(gx::EaseOut::create(gx::ScaleTo::create(0.3f, 1.5f), 2),
                                             gx::FadeOut::create(0.3f))}));
    }
}

void VictoryLayer::LoadingResultTextures() {
    BattleLoadingLayer* loading = BattleLoadingLayer::create(
        gx::CallFunc::create(this, GX_CALL(VictoryLayer::CompleteLoading)), false, 0.4f);
    if (!loading) {
        // Without a loader nothing would report the end of loading and the button would stay off,
        // so loading counts as done.
        CompleteLoading();
        return;
    }
    loading->SetProgressPosition(kProgressAt);
    addChild(loading, 2);
    loading->AddFiles("p_battle/effect/level_up/level_up_%02d.png", 1, 19);
    loading->AddFiles("p_battle/effect/chest_gold/chest_gold_%02d.png", 1, 4);
    loading->AddFiles("p_battle/effect/chest_silver/chest_silver_%02d.png", 1, 4);
    loading->AddFile(ZRUTIL::GetResDir(11, "bg_001"));
    loading->AddFile(ZRUTIL::GetResDir(0, "p_battle/boss/icon_035.png"));
    const StoryBattleData& b = g_StoryBattleData;
    // Enemies with an item_val of 0 or less are passed over, so their pictures are not cached
    // here.
    for (const ZakoData* zako : *b.m_pZakoList)
        if (zako->item_val > 0)
            AddCardPicture(loading, zako->card_img);
    const BossDropData& drop = b.m_BossDropData;
    // A boss picture needs both its drop flag and a card_sq above 0; the same pair of tests holds
    // for the two sub-bosses.
    if (drop.boss_drop && b.m_BossData.card_sq > 0)
        AddCardPicture(loading, b.m_BossData.card_img);
    if (drop.sbs1_drop && b.m_SubBoss1.card_sq > 0)
        AddCardPicture(loading, b.m_SubBoss1.card_img);
    if (drop.sbs2_drop && b.m_SubBoss2.card_sq > 0)
        AddCardPicture(loading, b.m_SubBoss2.card_img);
    // Started last, when the file list is complete and the loader is already a child of this
    // layer.
    loading->RunCaching();
}

void VictoryLayer::PlayRandomVoice() {
    SoundEffect::Player().PlayVoice(ZR_Random::Range(kFirstVoice, kVoiceSpread));
}

std::string VictoryLayer::MakeBasicAuthString(const std::string& key) {
    return zrcommon::storyResultSealText(key);
}

bool VictoryLayer::SendReport(const char* path, const ZRFormBody& body) {
    // False means that nothing was sent and no reply will come, so the caller has to post the
    // failure itself.
    if (!m_Report.Send(path, body, GX_CALLO(VictoryLayer::finish_SendResult)))
        return false;
    // The screen shows its own progress: the button waits for the reply.
    m_Report.EndWaiting();
    return true;
}

void VictoryLayer::SendResult_StoryBattle() {
    if (g_pTutorialMgr) {
        const int step = g_pTutorialMgr->m_eTutorialSQ;
        const int kind = step == kTutorialFirstStep    ? EJSON_TUTO_STORY_RESULT1
                         : step == kTutorialSecondStep ? EJSON_TUTO_STORY_RESULT2
                                                       : -1;
        // A tutorial step with no canned result sends no report either: the result is filled from
        // the current record and counts as a success.
        if (kind < 0) {
            UnchangedResult();
            PostProcessNetwork(1);
            return;
        }
        const ZRReply canned(g_pTutorialMgr->GetJSONData(kind));
        // A canned reply passes the same checks as a server's; a missing or incomplete one leads
        // to the retry caption.
        PostProcessNetwork(canned && ProcessJSON(canned) ? 1 : 0);
        return;
    }
    const char* path = StoryResultPath();
    if (!*path) {
        gx::log("VictoryLayer: no result report for difficulty %d", g_StoryBattleData.m_eBattleLevel);
        // The failure is posted although nothing was sent, because m_bHandled must be set for the
        // button to come on.
        PostProcessNetwork(0);
        return;
    }
    const StoryBattleData& b = g_StoryBattleData;
    ZRFormBody body;
    body.add("fm_retno", Token())
        .add("fm_usemagic", b.m_bMagicUsed ? 1 : 0)
        .add("fm_chapno", b.m_nChapNo)
        .add("fm_sectno", b.m_nSectNo);
    if (!SendReport(path, AddCounters(body)))
        PostProcessNetwork(0);
}

void VictoryLayer::SendResult_BossBattle() {
    const StoryBattleData& b = g_StoryBattleData;
    // The page tutorial changes the path alone; the fields are the same for both.
    const char* path =
        g_pPageTutorialMgr ? "/pvp/PVP_Boss_SetResult_Tutorial.php" : "/pvp/PVP_Boss_SetResult.php";
    ZRFormBody body;
    body.add("fm_retno", Token()).add("fm_batno", b.m_nPvPBattleNo);
    if (!SendReport(path, AddCounters(body)))
        PostProcessNetwork(0);
}

void VictoryLayer::finish_SendResult(gx::Ref* sender) {
    const ZRReply reply = m_Report.Take(sender, EREPLY_RESULT_ONE);
    if (!reply) {
        PostProcessNetwork(0);
        return;
    }
    if (!ProcessJSON(reply)) {
        // A reply that arrived but lacks a required field also asks for the retry message; one
        // that could not be taken goes straight to the retry caption.
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        PostProcessNetwork(0);
        return;
    }
    PostProcessNetwork(1);
}

// Every check comes before the first write, so a rejected reply leaves g_StoryBattleData as it
// was.
bool VictoryLayer::ProcessJSON(const ZRReply& reply) {
    // The tally takes these as the player's new record: a reply without one
    // of them is no result.
    for (const char* key :
         {"mem_lvl", "mem_exp", "mem_needexp", "mem_totalexp", "silv", "exp", "new_trea_sq"}) {
        if (!reply.Has(key)) {
            gx::log("VictoryLayer: the result lacks %s", key);
            return false;
        }
    }
    if (!reply.HasList("card_data")) {
        gx::log("VictoryLayer: the result lacks card_data");
        return false;
    }
    UserResultData r;
    // Fields taken with Read are optional, while those taken with Int were checked above. A new
    // required field belongs in that list as well.
    reply.Read("mem_cost", r.mem_cost);
    reply.Read("mem_ap", r.mem_ap);
    reply.Read("mem_maxap", r.mem_maxap);
    reply.Read("mem_bp", r.mem_bp);
    reply.Read("max_hp", r.max_hp);
    r.mem_lvl = reply.Int("mem_lvl");
    r.mem_exp = reply.Int("mem_exp");
    r.mem_needexp = reply.Int("mem_needexp");
    r.mem_totalexp = reply.Int("mem_totalexp");
    r.silv = reply.Int("silv");
    r.exp = reply.Int("exp");
    reply.Read("add_seal_cnt", r.add_seal_cnt);
    r.new_trea_sq = reply.Int("new_trea_sq");
    reply.Read("give_gold", r.give_gold);
    reply.Read("bs_title_sq", r.bs_title_sq);
    // The picture name is reduced to its plain form only when the reply brought one.
    if (reply.Read("bs_card_img", r.bs_card_img))
        r.bs_card_img = BattleUtil::PlainPictureName(r.bs_card_img);
    reply.Read("clear_reward_type", r.clear_reward_type);
    reply.Read("clear_reward_value", r.clear_reward_value);

    StoryBattleData& b = g_StoryBattleData;
    b.m_UserResultData = r;
    // Emptied first, so a second reply does not add its cards to those of the first.
    b.m_pCaptureCardList->clear();
    for (const ZRReply entry : reply.List("card_data")) {
        auto* card = new ZRCardData();
        card->SetDataByJSON(entry.Json());
        card->is_new = true;
        b.m_pCaptureCardList->pushBack(card);
        // Gives up the reference from new, which leaves the list as the card's owner.
        card->release();
    }
    return true;
}

void VictoryLayer::UnchangedResult() {
    const ZRGameData* data = ZRGameData::GetInst();
    // Fields not set below, such as exp and give_gold, keep their zero defaults, and the emptied
    // card list shows no cards from an earlier battle.
    UserResultData r;
    r.mem_cost = data->mem_cost;
    r.mem_ap = data->mem_ap;
    r.mem_maxap = data->max_ap;
    r.mem_bp = data->mem_bp;
    r.max_hp = data->max_hp;
    r.mem_lvl = data->mem_lvl;
    r.mem_exp = data->mem_exp;
    r.mem_needexp = data->mem_needexp;
    r.mem_totalexp = data->mem_totalexp;
    g_StoryBattleData.m_UserResultData = r;
    g_StoryBattleData.m_pCaptureCardList->clear();
}

void VictoryLayer::PostProcessNetwork(int result) {
    // Only 1 is a success; any other code leads to the retry caption.
    m_bSucceeded = result == 1;
    if (m_pResultLabel)
        m_pResultLabel->setString(m_bSucceeded ? ZRUI::DisplayText(kTextResult) : std::string(kRetryCaption));
    // Handled means answered, not won over: a failure sets it too, or the button could not come
    // back to offer the retry.
    m_bHandled = true;
    EnableWhenReady();
}

void VictoryLayer::CompleteLoading() {
    m_bLoaded = true;
    EnableWhenReady();
}

void VictoryLayer::EnableWhenReady() {
    // This only turns the button on. Both finishing paths call it, and the call that comes second
    // does the work.
    if (m_bLoaded && m_bHandled && m_pResultButton)
        m_pResultButton->setEnabled(true);
}

void VictoryLayer::ResultButton(gx::Ref*, unsigned) {
    if (!m_bLoaded || !m_bHandled)
        return;
    // Disabled before anything else, so a second touch can neither run the callback twice nor send
    // two reports. It must precede the retry below, which may fail at once and turn the button on
    // again.
    if (m_pResultButton)
        m_pResultButton->setEnabled(false);
    if (m_bSucceeded) {
        gx::FiniteTimeAction* callback = m_pCallBack;
        // The member is cleared before the action runs, as the action may end this screen and
        // cleanup would then release the callback a second time. The release below gives back the
        // reference taken in Init.
        m_pCallBack = nullptr;
        if (callback) {
            runAction(callback);
            callback->release();
        }
        return;
    }
    // Keeps the button off until the new report is answered. m_bLoaded stays true, as the textures
    // need no second run.
    m_bHandled = false;
    if (g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS)
        SendResult_BossBattle();
    else
        SendResult_StoryBattle();
}
