/*
 * Lists the sections of one chapter and takes a picked one on to the ally selection. Init retains
 * the chapter, makes a row record for each section and then builds the controls and the table,
 * whose sizes and cells come from cellSizeAt, MakeCell and FillCell. A cell's start button calls
 * back into StoryStart, which writes the choice to g_StoryBattleData between two checks, either of
 * which can end the start.
 */
#include "story/GuideSectionLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "story/GuideChapterLayer.h"
#include "story/StoryScreenParts.h"
#include "story/StorySelectAllyLayer.h"
#include "story/StoryStartCheck.h"
#include "story/WarningMaxCardsLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kView(617, 550);
const gx::Point kViewCentre(0, -51);
constexpr float kScrollbarGap = 5;

} // namespace

GuideSectionLayer* GuideSectionLayer::Create(GuideType kind, GuideChapterRow* chapter, int highlightItem) {
    return gx::initialised(new GuideSectionLayer(), &GuideSectionLayer::Init, kind, chapter, highlightItem);
}

GuideSectionLayer::~GuideSectionLayer() {
    // The pointer is still null if Init gave up before the retain.
    GX_SAFE_RELEASE(m_pChapter);
}

bool GuideSectionLayer::Init(GuideType kind, GuideChapterRow* chapter, int highlightItem) {
    if (!chapter || !StoryScreenLayer::init())
        return false;
    m_eKind = kind;
    // The destructor releases whatever m_pChapter holds, so the assignment and the retain belong
    // together with no return between them.
    m_pChapter = chapter;
    m_pChapter->retain();
    m_nHighlight = highlightItem;
    for (const GuideSectionData& section : chapter->Value().sections)
        AddRow(new GuideSectionRow(section), false);
    Init_Controls();
    Init_TableView();
    return true;
}

// The count becomes signed before the minus, since 0 - 1 in size_t would wrap to a huge number and
// a huge row. The result counts the lines after the first: 5 drops give 4 / 5 = 0, 6 give 1, and
// 11 give 2, so 2 * 160 + 280 = 600 points.
float GuideSectionLayer::RowHeight(size_t drops) {
    // (n - 1) div 5, truncating toward zero: no drops count as one line.
    const long long lines = (static_cast<long long>(drops) - 1) / 5;
    return static_cast<float>(lines) * GuideSectionCell::kDropStepY + 280;
}

void GuideSectionLayer::Init_Controls() {
    // m_pBackButton is handed over to be filled in, so its handler can be added only after this
    // call.
    gx::Node* frame = GuideChapterLayer::MakeGuideFrame(GetContent(), m_eKind, m_pBackButton);
    if (m_pBackButton)
        m_pBackButton->addHandler(this, GX_CONTROL(GuideSectionLayer::BackButton),
                                  gx::ControlEvent::TouchUpInside);
    gx::Node* bar = Defaults::MakeNodeFrame(frame, gx::Point(0, 250));
    Defaults::MakeSprite(bar, ZRUTIL::GetResDir(0, "p_battle/item_guide/gnbar_001.png").c_str(),
                         gx::Point(0, 0));
    const GuideChapterData& chapter = m_pChapter->Value();
    Defaults::MakeLabelTTF(bar, ZRUTIL::FillText(ZRUI::DisplayText(1004), {chapter.chap_no}).c_str(),
                           {.colour = gx::Color3B(255, 0, 0)}, gx::Point(-240, 2));
    Defaults::MakeLabelTTF(bar, chapter.chap_nm_sq, {}, gx::Point(0, 2));
}

void GuideSectionLayer::Init_TableView() {
    // RowHeight(0) is the 280 points of a one-line row; the height of each single row comes from
    // cellSizeAt.
    CreateTable(GetContent(), kViewCentre, kView, RowHeight(0), kScrollbarGap);
}

gx::Size GuideSectionLayer::cellSizeAt(gx::TableView*, size_t idx) {
    const GuideSectionRow* row = RowAt(idx);
    // This sum has to match the one in GuideSectionCell::Build, or frames would overlap or leave
    // gaps. An index without a record counts as no drops and gets the one-line height.
    const size_t drops = row ? row->Value().items.size() + row->Value().treasures.size() : 0;
    return gx::Size(kRowWidth, RowHeight(drops));
}

GuideSectionCell* GuideSectionLayer::MakeCell(size_t, GuideSectionRow* record) {
    return GuideSectionCell::Create(record->Value(), this);
}

void GuideSectionLayer::FillCell(GuideSectionCell* cell, size_t, GuideSectionRow* record) {
    cell->UpdateCell(record->Value());
}

void GuideSectionLayer::BackButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    StoryScreenParts::Leave(this);
}

void GuideSectionLayer::StoryStart(const GuideSectionData& section) {
    SoundEffect::Player().PlaySE(4, false);
    // Asked before anything is stored, so a refusal leaves g_StoryBattleData as it was.
    if (!StoryStartCheck::APAllows(section.need_ap, this, GX_CONTROL(GuideSectionLayer::BtnMsgBoxGoShop)))
        return;
    StoryBattleData& battle = g_StoryBattleData;
    // A section of the plain story, stated whole: nothing of the section
    // picked last on the section screen stays.
    battle.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
    battle.m_eBattleLevel = EBTN_BATTLE_LEVEL_PLAIN;
    SectionData chosen;
    // The chapter number is taken from the retained chapter row, the other values from the section
    // that the cell passed in.
    chosen.chap_no = m_pChapter->Value().chap_no;
    chosen.sect_no = section.sect_no;
    chosen.sect_nm_sq = section.sect_nm_sq;
    chosen.sect_level = EBTN_BATTLE_LEVEL_PLAIN;
    chosen.sect_ap = section.need_ap;
    battle.m_SectionData = chosen;
    // The guide knows no clear state: after the battle the chapter screen
    // finds the way back from the battle's chapter and section.
    battle.m_bSectionClear = false;
    // This check runs after the store: with a full card list the battle data already names the new
    // section, though the ally selection does not open.
    if (WarningMaxCardsLayer::ShowIfFull())
        return;
    if (StorySelectAllyLayer* ally = StorySelectAllyLayer::create())
        Cover(ally, kAllyZ);
}

void GuideSectionLayer::BtnMsgBoxGoShop(gx::Ref*, unsigned) {
    StoryScreenParts::GoToShop();
}
