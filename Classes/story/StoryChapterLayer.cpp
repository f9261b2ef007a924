/*
 * Runs the chapter screen for the plain story and the event story, and hands over to the PvP boss
 * list. What is shown follows from g_StoryBattleData: its kind and level choose the pictures, the
 * request path and the list's size, so a handler changes that data first and then calls Init to
 * rebuild everything. The answer comes in through ProcessJSON, which makes the rows, and
 * PostProcessNetwork, which builds the table and may lead straight on to a section after a battle.
 * Sections and guides open as covers over the list, with the guide buttons disabled meanwhile.
 */
#include "story/StoryChapterLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/PvPBoss_SelectBoss.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "story/GuideChapterLayer.h"
#include "story/StoryScreenParts.h"
#include "story/StorySectionLayer.h"
#include "story/WarningMaxCardsLayer.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

namespace {

// The list's place from the window centre: below the tabs in the plain
// story, taller without them.
const gx::Size kStoryView(594, 514);
// Both views end at the same lower edge, 326 below the centre (-69 - 257 and -32 - 294). The
// story's upper edge is at 188, just under the tabs, whose lower edge is at 228 - 37.5 = 190.5;
// the event's is at 262.
const gx::Point kStoryViewCentre(10, -69);
const gx::Size kEventView(594, 588);
const gx::Point kEventViewCentre(10, -32);
// Inside the view's right edge.
constexpr float kScrollbarGap = -12;

const gx::Size kTabSize(212, 75);
constexpr float kTabY = 228;
const char* const kTabSelected[3] = {"p_battle/item_guide/storybutton3.png",
                                     "p_battle/item_guide/storybutton1.png",
                                     "p_battle/item_guide/storybutton2.png"};
constexpr int kTabText[3] = {1149, 1150, 1151};

// False for the event story and for the PvP boss alike, so code that asks this treats every other
// kind as the event story.
bool IsStory() {
    return g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_STORY;
}

std::string Res(int kind, const char* name) {
    return ZRUTIL::GetResDir(kind, name);
}

} // namespace

StoryChapterLayer* StoryChapterLayer::create() {
    return gx::initialised(new StoryChapterLayer(), &StoryChapterLayer::init);
}

StoryChapterLayer::~StoryChapterLayer() = default;

bool StoryChapterLayer::init() {
    if (!StoryScreenLayer::init())
        return false;
    StoryBattleData& battle = g_StoryBattleData;
    // The boss kind may be left over from an earlier visit. This screen has no chapters for it, so
    // it falls back to the story; OpenPVPBoss_SelectBoss sets it again if the player is to return
    // to the boss list.
    if (battle.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS)
        battle.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
    // Without a level RequestStoryChapter would send nothing and the list would never be built.
    if (battle.m_eBattleLevel == EBTN_BATTLE_LEVEL_NONE)
        battle.m_eBattleLevel = EBTN_BATTLE_LEVEL_PLAIN;
    if (battle.m_bBackToPvPList) {
        // Cleared before use, so the way back to the boss list is taken once and the next visit
        // starts with the chapters.
        battle.m_bBackToPvPList = false;
        OpenPVPBoss_SelectBoss();
    } else {
        Init();
    }
    return true;
}

// Also the way to switch kind or level on a living screen, hence the reset first. The request goes
// last, once the content its table will be added to is set up.
void StoryChapterLayer::Init() {
    Reset_Controls();
    Init_Controls();
    RequestStoryChapter();
}

void StoryChapterLayer::Reset_Controls() {
    // The table goes before the rows, because its cells are filled from them by index.
    RemoveTable();
    RemoveAllRows();
    ClearContent();
    unschedule(GX_TIMER(StoryChapterLayer::scheduleUpdateEventDay));
    // Goes together with the unschedule: if the flag stayed true, ProcessJSON would not start the
    // countdown for the next event list.
    m_bCountdown = false;
    // These pointers do not own their nodes, which went with the content. They must be null
    // because the event screen does not make all of them again and later code tests them.
    m_pFrame = nullptr;
    for (gx::ControlButton*& tab : m_pLevelTab)
        tab = nullptr;
    m_pSwitchButton = nullptr;
    m_pSwitchBadge = nullptr;
    m_pMaterialGuideBtn = nullptr;
    m_pTreasureGuideBtn = nullptr;
}

gx::ControlButton* StoryChapterLayer::MakeGuideButton(const char* picture, const char* name,
                                                      const gx::Point& position, gx::ControlFn handler) {
    // The button is added to the content and not to the centred frame, so the window centre is
    // added to the offset here.
    gx::ControlButton* button = ControlUtil::CreateButton(
        Res(0, picture).c_str(), RVP::GetGameCenter() + position, gx::Size(80, 76), this, handler, nullptr);
    if (!button)
        return nullptr;
    button->setName(name);
    button->setTouchPriority(kGuideButtonPriority);
    GetContent()->addChild(button, kGuideButtonZ);
    return button;
}

void StoryChapterLayer::Init_Controls() {
    const bool story = IsStory();
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(GetContent(), Res(11, story ? "bg_001" : "bg_002").c_str(), centre);
    m_pFrame = Defaults::MakeNodeFrame(GetContent(), centre);
    Defaults::MakeSprite(m_pFrame,
                         Res(0, story ? "p_battle/story/bar_008.png" : "p_battle/story/bar_009.png").c_str(),
                         gx::Point(0, -7));
    Defaults::MakeSprite(m_pFrame, Res(0, "p_battle/story/bar_010.png").c_str(), gx::Rect(200, 0, 431, 58),
                         gx::Point(-105, 304));
    Defaults::MakeSprite(m_pFrame, Res(12, story ? "icon_050" : "icon_051").c_str(), gx::Point(-153, 304));

    // The picture shows where a press leads, not where the player is: on the event screen it is
    // the boss battle, which ButtonEvent opens from there.
    m_pSwitchButton = ControlUtil::CreateButton(Res(12, story ? "icon_048" : "bossbattle").c_str(),
                                                gx::Point(220, 304), gx::Size(143, 67), this,
                                                GX_CONTROL(StoryChapterLayer::ButtonEvent), nullptr);
    if (m_pSwitchButton) {
        m_pSwitchButton->setName("btn.chapter.switch");
        m_pFrame->addChild(m_pSwitchButton);
        ZR_Actions::ScaleToLoop(m_pSwitchButton, 0.6f, 0.9f, 1.0f);
        if (story && ZRGameData::GetInst()->event_story_new) {
            const gx::Size size = m_pSwitchButton->getContentSize();
            m_pSwitchBadge = Defaults::MakeSprite(m_pSwitchButton, Res(11, "icon_021").c_str(),
                                                  gx::Point(size.width - 10, size.height - 10));
            if (m_pSwitchBadge) {
                m_pSwitchBadge->setScale(0.8f);
                // Starts invisible because the loop begins with a fade in; otherwise the badge
                // would flash once at full strength.
                m_pSwitchBadge->setOpacity(0);
                ZR_Actions::FadeInDelayOutLoop(m_pSwitchBadge, 0.3f, 0.5f, 0.3f);
            }
        }
    }
    // The event screen has neither tabs nor guide buttons; their pointers stay null from
    // Reset_Controls.
    if (!story)
        return;

    for (int level = 0; level < 3; ++level) {
        gx::ControlButton* tab = ZR_Default::MakeScale9CButton(
            m_pFrame, Res(0, "p_battle/item_guide/storybutton4.png").c_str(), kTabSize, kTabText[level],
            gx::Point(static_cast<float>(level - 1) * kTabSize.width, kTabY),
            {.font = EFONT_ROLE_BOX, .size = 38});
        if (!tab)
            continue;
        if (gx::Scale9Sprite* selected = gx::Scale9Sprite::create(Res(0, kTabSelected[level])))
            tab->setBackgroundForState(selected, gx::ControlState::Selected);
        // ButtonBattleLevel stores this tag directly as the battle level, so the tab order has to
        // match the level values.
        tab->setTag(level);
        tab->addHandler(this, GX_CONTROL(StoryChapterLayer::ButtonBattleLevel), gx::ControlEvent::TouchDown);
        m_pLevelTab[level] = tab;
    }
    ChangeUIBattleLevel(g_StoryBattleData.m_eBattleLevel);
    m_pMaterialGuideBtn =
        MakeGuideButton("p_battle/item_guide/materialbutton.png", "btn.chapter.materialguide",
                        gx::Point(178, -286), GX_CONTROL(StoryChapterLayer::ButtonMaterialGuide));
    m_pTreasureGuideBtn =
        MakeGuideButton("p_battle/item_guide/treasurebutton.png", "btn.chapter.treasureguide",
                        gx::Point(264, -286), GX_CONTROL(StoryChapterLayer::ButtonTreasureGuide));
}

gx::ControlButton* StoryChapterLayer::GetLevelTab(int level) const {
    return level >= 0 && level < 3 ? m_pLevelTab[level] : nullptr;
}

// ---- The chapters ----

void StoryChapterLayer::RequestStoryChapter() {
    // The level matters only in the story; the event list has one path for all levels. A level
    // outside the three cases sends no request.
    const char* path = nullptr;
    if (!IsStory()) {
        path = kEventPath;
    } else {
        switch (g_StoryBattleData.m_eBattleLevel) {
        case EBTN_BATTLE_LEVEL_PLAIN:
            path = kStoryPath;
            break;
        case EBTN_BATTLE_LEVEL_NORMAL:
            path = kNormalPath;
            break;
        case EBTN_BATTLE_LEVEL_HARD:
            path = kHardPath;
            break;
        default:
            return;
        }
    }
    RequestList(path, {});
}

void StoryChapterLayer::ProcessJSON(const ZRReply& reply) {
    const bool event = !IsStory();
    bool timed = false;
    for (const ZRReply item : reply.List("chap_data")) {
        ChapterData chapter;
        chapter.chap_no = item.Int("chap_no");
        chapter.chap_nm_sq = item.Int("chap_nm_sq");
        chapter.evt_type = item.Int("evt_type");
        chapter.evt_value = item.Int("evt_value");
        chapter.mchap_state = item.Text("mchap_state");
        chapter.open_dttm = item.Text("open_dttm");
        chapter.close_dttm = item.Text("close_dttm");
        // Only event chapters take a remaining time from the reply, so story rows do not get a
        // countdown from it.
        if (event)
            chapter.remain_time = item.Long("remain_time");
        timed |= chapter.remain_time != 0;
        AddRow(new StoryChapterRow(chapter), false);
    }
    // One timer serves all rows, and it is started only when at least one chapter has a time. The
    // flag keeps a further answer from scheduling it twice.
    if (event && timed && !m_bCountdown) {
        schedule(GX_TIMER(StoryChapterLayer::scheduleUpdateEventDay), kCountdownInterval);
        m_bCountdown = true;
    }
}

// The result is ignored on purpose of the flow: a failed answer still gets a table, with whatever
// rows there are.
void StoryChapterLayer::PostProcessNetwork(int) {
    Init_TableView();
}

void StoryChapterLayer::Init_TableView() {
    // A table from an earlier answer is taken away first, so two never lie over each other.
    // ReturnFromBattle has to wait until the end, as it looks at the rows and may cover the new
    // table with a section.
    RemoveTable();
    const bool story = IsStory();
    CreateTable(GetContent(), story ? kStoryViewCentre : kEventViewCentre, story ? kStoryView : kEventView,
                StoryChapterCell::kHeight, kScrollbarGap);
    ReturnFromBattle();
}

StoryChapterCell* StoryChapterLayer::MakeCell(size_t row, StoryChapterRow* record) {
    // Only a newly made cell is animated; FillCell passes false, so a cell reused while scrolling
    // does not play it again.
    return StoryChapterCell::Create(record->Value(), static_cast<int>(row), true);
}

void StoryChapterLayer::FillCell(StoryChapterCell* cell, size_t row, StoryChapterRow* record) {
    cell->UpdateCell(record->Value(), static_cast<int>(row), false);
}

// Touches only the cells now in use. A row scrolled in later gets its time from its record through
// FillCell, so no other bookkeeping is needed.
void StoryChapterLayer::scheduleUpdateEventDay(float) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    // Only rows with a closing moment count down; the others keep their label.
    for (gx::TableViewCell* used : table->getCellsInUse()) {
        auto* cell = dynamic_cast<StoryChapterCell*>(used);
        const StoryChapterRow* row = cell ? RowAt(cell->getIdx()) : nullptr;
        if (row && row->Value().remain_time != 0)
            cell->UpdateDay(row->Value().remain_time);
    }
}

// ---- Back from a battle ----

void StoryChapterLayer::ReturnFromBattle() {
    // Acts once per battle result: m_bResultShown is cleared before anything else is decided, so a
    // later rebuild of the list, such as a change of level, does not open a section again.
    StoryBattleData& battle = g_StoryBattleData;
    if (!battle.m_bResultShown)
        return;
    battle.m_bResultShown = false;
    // After a cleared section the chapter already in m_ChapterData is kept and its sections open
    // without looking at the card limit or the rows.
    if (battle.m_bSectionClear) {
        battle.m_bSectionClear = false;
        OpenSection();
        return;
    }
    if (battle.m_nSectNo <= 0)
        return;
    if (WarningMaxCardsLayer::ShowIfFull())
        return;
    // The first row, when it is the battle's chapter, is where the player goes on.
    const StoryChapterRow* first = RowAt(0);
    // For a battle in chapter 3, a list of five rows beginning with chapter 3 opens its sections.
    // A list of only two rows, or one beginning with chapter 4, leaves the player on the chapter
    // list.
    if (static_cast<long long>(RowCount()) < battle.m_nChapNo || !first ||
        first->Value().chap_no != battle.m_nChapNo)
        return;
    battle.m_ChapterData = first->Value();
    OpenSection();
}

// ---- Taps ----

void StoryChapterLayer::cellTouched(gx::TableView*, gx::TableViewCell* cell) {
    // The sound comes before the checks, so a tap that only brings up the card warning is heard
    // too.
    SoundEffect::Player().PlaySE(4, false);
    const StoryChapterRow* row = cell ? RowAt(cell->getIdx()) : nullptr;
    if (!row)
        return;
    if (WarningMaxCardsLayer::ShowIfFull())
        return;
    // Stored before OpenSection, which gives the new screen no chapter as an argument. At the card
    // limit this line is not reached and the former choice stays.
    g_StoryBattleData.m_ChapterData = row->Value();
    OpenSection();
}

void StoryChapterLayer::OpenSection() {
    StorySectionLayer* section = StorySectionLayer::create();
    if (!section)
        return;
    // Done only once the section exists; after a failed create the guide buttons would have no
    // back button to enable them again.
    EnableSearchBtns(false);
    Cover(section, kSectionZ);
    // Added beside the handlers the button already has, which are not removed here, unlike on the
    // boss list's back button.
    if (gx::ControlButton* back = section->GetBackButton())
        back->addHandler(this, GX_CONTROL(StoryChapterLayer::ButtonPopupLayerBtnBack),
                         gx::ControlEvent::TouchUpInside);
}

void StoryChapterLayer::ButtonBattleLevel(gx::Ref* sender, unsigned) {
    auto* tab = dynamic_cast<gx::Node*>(sender);
    const int level = tab ? tab->getTag() : -1;
    // A press on the current tab sends no new request. The value -1 stands for a sender that is
    // not a node and is dropped by the range test.
    if (level == g_StoryBattleData.m_eBattleLevel || level < 0 || level > 2)
        return;
    g_StoryBattleData.m_eBattleLevel = level;
    ChangeUIBattleLevel(level);
    // Rebuilds the tabs as well, and Init_Controls marks the new ones from the level stored above.
    Init();
}

void StoryChapterLayer::ChangeUIBattleLevel(int level) {
    for (int i = 0; i < 3; ++i)
        if (m_pLevelTab[i])
            m_pLevelTab[i]->setSelected(i == level);
}

// Presses lead from the story to the event story and from there to the boss list. The first step
// rebuilds this screen in place, the second replaces its content.
void StoryChapterLayer::ButtonEvent(gx::Ref*, unsigned) {
    StoryBattleData& battle = g_StoryBattleData;
    switch (battle.m_eBattleKind) {
    case ESTORY_BATTLE_KIND_STORY:
        battle.m_eBattleKind = ESTORY_BATTLE_KIND_STORY_EVENT;
        Init();
        break;
    case ESTORY_BATTLE_KIND_STORY_EVENT:
        OpenPVPBoss_SelectBoss();
        break;
    case ESTORY_BATTLE_KIND_PVP_BOSS:
        battle.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        Init();
        break;
    }
}

void StoryChapterLayer::OpenPVPBoss_SelectBoss() {
    g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_PVP_BOSS;
    // Takes the chapters, their table and the countdown down, because the boss list stands in
    // their place instead of lying over them.
    Reset_Controls();
    PvPBoss_SelectBoss* list = PvPBoss_SelectBoss::create();
    if (!list)
        return;
    list->setName(kBossListName);
    // The chapters come back in the list's place (Init takes the cover away):
    // a button that left the scene sends nothing more, so the list's own
    // removal would cut this handler off.
    if (gx::ControlButton* back = list->GetBackButton()) {
        back->removeHandlers(gx::ControlEvent::TouchUpInside);
        back->addHandler(this, GX_CONTROL(StoryChapterLayer::BtnBackFromPVPBossSelectBoss),
                         gx::ControlEvent::TouchUpInside);
    }
    Cover(list, 0);
}

void StoryChapterLayer::BtnBackFromPVPBossSelectBoss(gx::Ref*, unsigned) {
    // Set before Init, which reads the kind for the pictures, the path and the view. The way back
    // leads to the plain story, even though the boss list was entered from the event story.
    g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
    Init();
}

void StoryChapterLayer::ButtonMaterialGuide(gx::Ref*, unsigned) {
    OpenGuide(EGUIDE_TYPE_MATERIAL);
}

void StoryChapterLayer::ButtonTreasureGuide(gx::Ref*, unsigned) {
    OpenGuide(EGUIDE_TYPE_TREASURE);
}

void StoryChapterLayer::OpenGuide(int kind) {
    // As in OpenSection, nothing is disabled until the guide has been made.
    GuideChapterLayer* guide = GuideChapterLayer::Create(static_cast<GuideType>(kind), 0);
    if (!guide)
        return;
    EnableSearchBtns(false);
    if (gx::ControlButton* back = guide->GetBackButton())
        back->addHandler(this, GX_CONTROL(StoryChapterLayer::ButtonPopupLayerBtnBack),
                         gx::ControlEvent::TouchUpInside);
    Cover(guide, kGuideZ);
}

// Does the same as the back handler below. Both may run for one closing, which does no harm, since
// enabling twice changes nothing.
void StoryChapterLayer::Uncovered() {
    EnableSearchBtns(true);
}

void StoryChapterLayer::ButtonPopupLayerBtnBack(gx::Ref*, unsigned) {
    EnableSearchBtns(true);
}

void StoryChapterLayer::EnableSearchBtns(bool enable) {
    // The event screen has no guide buttons, yet its sections open and close through here too,
    // hence the null test.
    for (gx::ControlButton* button : {m_pMaterialGuideBtn, m_pTreasureGuideBtn})
        if (button)
            button->setEnabled(enable);
}
