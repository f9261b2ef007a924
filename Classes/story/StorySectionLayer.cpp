/*
 * Lists the sections of the chosen chapter and starts the one tapped. init builds the controls,
 * then sends the request, or in the tutorial runs a canned reply through the same two steps:
 * ProcessJSON replaces the rows, and PostProcessNetwork builds the table over them and may open a
 * popup. A tap goes through the AP check, then writes the section into g_StoryBattleData before it
 * moves on.
 */
#include "story/StorySectionLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "story/StoryScreenParts.h"
#include "story/StorySelectAllyLayer.h"
#include "story/StoryStartCheck.h"
#include "story/WarningMaxCardsLayer.h"
#include "town/gsSelectOffice.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>

namespace {

const gx::Size kView(594, 592);
const gx::Point kViewCentre(10, -30);
constexpr float kScrollbarGap = -12;

std::string Res(int kind, const char* name) {
    return ZRUTIL::GetResDir(kind, name);
}

} // namespace

StorySectionLayer* StorySectionLayer::create() {
    return gx::initialised(new StorySectionLayer(), &StorySectionLayer::init);
}

StorySectionLayer::~StorySectionLayer() {
    // Balances the retain in OpenPopup for a popup still held when the layer dies.
    GX_SAFE_RELEASE(m_pPopupNode);
}

bool StorySectionLayer::init() {
    if (!StoryScreenLayer::init())
        return false;
    // The controls come first because the tutorial branch below builds its table before init
    // returns, over the background made here.
    Init_Controls();
    if (g_pTutorialMgr)
        RequestTutoSection();
    else
        RequestStorySection();
    return true;
}

void StorySectionLayer::onExit() {
    // The popup hangs on the running scene, not on this layer, so it would stay on screen if it
    // were not closed here.
    ClosePopup();
    StoryScreenLayer::onExit();
}

void StorySectionLayer::Init_Controls() {
    const bool story = g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_STORY;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(GetContent(), Res(11, story ? "bg_001" : "bg_002").c_str(), centre);
    m_pFrame = Defaults::MakeNodeFrame(GetContent(), centre, 2);
    Defaults::MakeSprite(m_pFrame,
                         Res(0, story ? "p_battle/story/bar_008.png" : "p_battle/story/bar_009.png").c_str(),
                         gx::Point(0, -7));
    Defaults::MakeSprite(m_pFrame,
                         Res(0, story ? "p_battle/story/bar_010.png" : "p_battle/story/bar_011.png").c_str(),
                         gx::Point(-5, 304));
    Defaults::MakeLabelTTF(m_pFrame, g_StoryBattleData.m_ChapterData.chap_nm_sq, {.size = 30},
                           gx::Point(0, 304), gx::Size(300, 0));
    m_pBackButton = StoryScreenParts::MakeBackButton(m_pFrame, -260, 304, "btn.section.back");
    if (m_pBackButton) {
        m_pBackButton->addHandler(this, GX_CONTROL(StorySectionLayer::BackButton),
                                  gx::ControlEvent::TouchUpInside);
        // LockScreen applies the same tutorial condition when it unlocks, so closing a popup
        // cannot turn the button on during the tutorial.
        m_pBackButton->setEnabled(!g_pTutorialMgr);
    }
}

// ---- The sections ----

void StorySectionLayer::RequestStorySection() {
    const StoryBattleData& battle = g_StoryBattleData;
    // A kind other than story keeps this path whatever its difficulty; a story difficulty other
    // than normal or hard falls to kStoryPath.
    const char* path = kEventPath;
    if (battle.m_eBattleKind == ESTORY_BATTLE_KIND_STORY) {
        switch (battle.m_eBattleLevel) {
        case EBTN_BATTLE_LEVEL_NORMAL:
            path = kNormalPath;
            break;
        case EBTN_BATTLE_LEVEL_HARD:
            path = kHardPath;
            break;
        default:
            path = kStoryPath;
            break;
        }
    }
    RequestList(path, ZRFormBody().add("fm_chapno", battle.m_ChapterData.chap_no));
}

void StorySectionLayer::RequestTutoSection() {
    const cJSON* canned = g_pTutorialMgr ? g_pTutorialMgr->GetJSONData(EJSON_TUTO_STORY_SECTION) : nullptr;
    // Both steps run at once, so the rows and the table exist when this method returns.
    ProcessJSON(ZRReply(canned));
    PostProcessNetwork(1);
}

void StorySectionLayer::ProcessJSON(const ZRReply& reply) {
    reply.Read("reward_type", m_nRewardType);
    reply.Read("reward_value", m_nRewardValue);
    // Old rows go first, so a second reply replaces the list instead of adding to it.
    RemoveAllRows();
    for (const ZRReply item : reply.List("sec_data")) {
        SectionData section;
        section.chap_no = item.Int("chap_no");
        section.sect_no = item.Int("sect_no");
        section.sect_nm_sq = item.Int("sect_nm_sq");
        section.sect_level = item.Int("sect_diff");
        // Both bounds fit an int, so the narrowing cast loses nothing.
        section.sect_ap = static_cast<int>(item.Clamped("need_ap", 0, 1000000, 0));
        section.msect_state = item.Text("msect_state");
        AddRow(new StorySectionRow(section), false);
    }
}

void StorySectionLayer::PostProcessNetwork(int) {
    // The result code is not looked at: the table shows whatever rows ProcessJSON left.
    Init_TableView();
}

void StorySectionLayer::Init_TableView() {
    RemoveTable();
    if (GdTableView* table =
            CreateTable(GetContent(), kViewCentre, kView, StorySectionCell::kHeight, kScrollbarGap))
        table->setZOrder(1);
    const size_t n = RowCount();
    // The tutorial's canned list opens neither popup: they would lock the
    // list its pointer shows (and the review's OK would ask the server).
    if (n == 0 || g_pTutorialMgr)
        return;
    // The row counts keep the two popups apart: one row with reward type 3 opens the reward, while
    // one row with type 0 opens nothing, as the review needs two or three rows.
    if (n == 1 && m_nRewardType > 0) {
        createGUIReward();
        return;
    }
    // Row 0 exists here, since an empty list has already returned.
    if (RowAt(0)->Value().chap_no == 1 && ZRGameData::GetInst()->mem_review == 0 && (n == 2 || n == 3))
        createGUIReview();
}

StorySectionCell* StorySectionLayer::MakeCell(size_t row, StorySectionRow* record) {
    // A newly made row asks for the animation; FillCell passes false, so a row reused while
    // scrolling does not.
    return StorySectionCell::Create(record->Value(), static_cast<int>(row), true);
}

void StorySectionLayer::FillCell(StorySectionCell* cell, size_t row, StorySectionRow* record) {
    cell->UpdateCell(record->Value(), static_cast<int>(row), false);
}

// ---- Taps ----

void StorySectionLayer::cellTouched(gx::TableView*, gx::TableViewCell* cell) {
    // A tap without a row behind it is ignored, and so is one made while a popup is open, whatever
    // the table's own touch flag says.
    const StorySectionRow* row = cell ? RowAt(cell->getIdx()) : nullptr;
    if (!row || m_pPopupNode)
        return;
    // The tutorial's driver frees this screen on the report.
    gx::RefGuard keep(this);
    const SectionData& section = row->Value();
    // On a refusal APAllows has already dealt with its message box, and nothing is stored. The tap
    // sound at the end plays either way.
    if (StoryStartCheck::APAllows(section.sect_ap, this, GX_CONTROL(StorySectionLayer::BtnMsgBoxGoShop))) {
        StoryBattleData& battle = g_StoryBattleData;
        // The section is a reference into this layer's rows, so it is copied out before the
        // tutorial driver or another screen takes over.
        battle.m_SectionData = section;
        // Only the exact text "Y" counts as cleared; an empty or different state does not.
        battle.m_bSectionClear = section.msect_state == "Y";
        if (g_pTutorialMgr) {
            if (auto* driver = dynamic_cast<layerTutoMgr*>(getParent()))
                driver->NextStep();
        } else if (WarningMaxCardsLayer::ShowIfFull()) {
            // The warning instead of the allies.
        } else if (StorySelectAllyLayer* ally = StorySelectAllyLayer::create()) {
            Cover(ally, kAllyZ);
        }
    }
    SoundEffect::Player().PlaySE(4, false);
}

void StorySectionLayer::BackButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    StoryScreenParts::Leave(this);
}

void StorySectionLayer::BtnMsgBoxGoShop(gx::Ref*, unsigned) {
    StoryScreenParts::GoToShop();
}
