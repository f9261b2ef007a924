/*
 * Fetches the guide's chapters and lists them, opening a chapter's sections on a tap. Init fixes
 * the kind, builds the frame and sends the request; ProcessJSON turns the reply into rows, and
 * PostProcessNetwork then makes the table that shows them. The kind decides the request path, the
 * title picture, the header and the table height. A tap also stores the chapter in
 * g_StoryBattleData, state shared with the battle code.
 */
#include "story/GuideChapterLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "network/ZRFormBody.h"
#include "story/GuideSectionLayer.h"
#include "story/StoryScreenParts.h"
#include "ui/Defaults.h"
#include "ui/GdTableView.h"
#include "ui/objScrollbar.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

namespace {

// Bottom-left corner (-315, -326) from the window centre.
constexpr float kViewBottom = -326;
constexpr float kMaterialViewHeight = 602;
// 120 lower than the material list, which makes room for the treasure header. From -326 the list
// reaches y 156, just under the header panel, which spans 160 to 270.
constexpr float kTreasureViewHeight = 482;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

GuideChapterLayer* GuideChapterLayer::Create(GuideType kind, int highlightItem) {
    return gx::initialised(new GuideChapterLayer(), &GuideChapterLayer::Init, kind, highlightItem);
}

GuideChapterLayer::~GuideChapterLayer() = default;

bool GuideChapterLayer::Init(GuideType kind, int highlightItem) {
    if (!StoryScreenLayer::init())
        return false;
    // Any value other than the treasure kind becomes the material kind. Set before the two calls
    // below, as both read it.
    m_eKind = kind == EGUIDE_TYPE_TREASURE ? EGUIDE_TYPE_TREASURE : EGUIDE_TYPE_MATERIAL;
    m_nHighlight = highlightItem;
    Init_Controls();
    RequestGuideData();
    return true;
}

// Static and free of member state, so another guide screen can build the same frame. The caller
// receives the button through back and must add its own handler.
gx::Node* GuideChapterLayer::MakeGuideFrame(gx::Node* content, GuideType kind, gx::ControlButton*& back) {
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(content, Common("bg_001").c_str(), centre);
    gx::Node* frame = Defaults::MakeNodeFrame(content, centre, 1);
    Defaults::MakeSprite(frame, Common("box 007").c_str(), gx::Point(0, 0), gx::Size(640, 734));
    gx::Node* title = Defaults::MakeNodeFrame(frame, gx::Point(0, 309));
    Defaults::MakeSprite(title, Common("bar 006").c_str(), gx::Point(0, 0));
    Defaults::MakeSprite(
        title, ZRUTIL::GetResDir(12, kind == EGUIDE_TYPE_TREASURE ? "icon_131" : "icon_132").c_str(),
        gx::Point(0, 3));
    back = StoryScreenParts::MakeBackButton(title, -260, 2, "btn.guide.back");
    return frame;
}

void GuideChapterLayer::Init_Controls() {
    gx::Node* frame = MakeGuideFrame(GetContent(), m_eKind, m_pBackButton);
    // The button may be null; the guide is then shown without a way to bind it.
    if (m_pBackButton)
        m_pBackButton->addHandler(this, GX_CONTROL(GuideChapterLayer::BackButton),
                                  gx::ControlEvent::TouchUpInside);
    if (m_eKind != EGUIDE_TYPE_TREASURE)
        return;
    gx::Node* header = Defaults::MakeNodeFrame(frame, gx::Point(0, 215));
    Defaults::MakeSprite(header, Common("box 007").c_str(), gx::Point(0, 0), gx::Size(640, 110));
    Defaults::MakeSprite(header, Common("nc_sd_1").c_str(), gx::Point(200, 5));
    Defaults::MakeLabelTTF(header, 1117, {.size = 26}, gx::Point(-60, 30));
    Defaults::MakeLabelTTF(header, 2663, {.size = 26}, gx::Point(-60, -13));
}

void GuideChapterLayer::RequestGuideData() {
    RequestList(m_eKind == EGUIDE_TYPE_TREASURE ? kTreasureGuidePath : kItemGuidePath, {});
}

// Only collects the rows; the table is made afterwards in PostProcessNetwork.
void GuideChapterLayer::ProcessJSON(const ZRReply& reply) {
    const bool treasures = m_eKind == EGUIDE_TYPE_TREASURE;
    for (const ZRReply item : reply.List("chap_data")) {
        GuideChapterData chapter;
        chapter.chap_no = item.Int("chap_no");
        chapter.chap_nm_sq = item.Int("chap_nm_sq");
        for (const ZRReply entry : item.List("sect_data")) {
            GuideSectionData section;
            section.sect_no = entry.Int("sect_no");
            section.sect_nm_sq = entry.Int("sect_nm_sq");
            // Held within 0 and 1000000 before it is narrowed to int.
            section.need_ap = static_cast<int>(entry.Clamped("need_ap", 0, 1000000, 0));
            section.items = entry.Ints("item_data");
            // In the material guide the treasures list stays empty.
            if (treasures)
                section.treasures = entry.Ints("trea_data");
            chapter.sections.push_back(std::move(section));
        }
        AddRow(new GuideChapterRow(chapter), false);
    }
}

// The result is not looked at: the table is built from whatever rows there are, even none.
void GuideChapterLayer::PostProcessNetwork(int) {
    Init_TableView();
}

void GuideChapterLayer::Init_TableView() {
    const float height = m_eKind == EGUIDE_TYPE_TREASURE ? kTreasureViewHeight : kMaterialViewHeight;
    // CreateTable is given the table's centre, so half the height is added to the bottom edge:
    // -326 + 301 = -25 for materials, -326 + 241 = -85 for treasures.
    GdTableView* table = CreateTable(GetContent(), gx::Point(0, kViewBottom + height / 2),
                                     gx::Size(kRowWidth, height), kRowHeight, 0);
    // This list has no scroll bar.
    if (table && table->GetScrollbar())
        table->GetScrollbar()->setVisible(false);
}

GuideChapterCell* GuideChapterLayer::MakeCell(size_t, GuideChapterRow* record) {
    // The cell receives a pointer into the row's record, not a copy, so the record must stay alive
    // while a cell shows it.
    return GuideChapterCell::Create(&record->Value(), this);
}

void GuideChapterLayer::FillCell(GuideChapterCell* cell, size_t, GuideChapterRow* record) {
    cell->UpdateCell(&record->Value());
}

void GuideChapterLayer::cellTouched(gx::TableView*, gx::TableViewCell* cell) {
    // A cell whose index has no row is ignored.
    GuideChapterRow* row = cell ? RowAt(cell->getIdx()) : nullptr;
    if (!row)
        return;
    ChapterData chosen;
    chosen.chap_no = row->Value().chap_no;
    chosen.chap_nm_sq = row->Value().chap_nm_sq;
    // Replaces the whole record, so no other field of an earlier choice remains. It is stored
    // before the section list opens.
    g_StoryBattleData.m_ChapterData = chosen;
    ShowSectionList(row);
    SoundEffect::Player().PlaySE(0, false);
}

void GuideChapterLayer::ShowSectionList(GuideChapterRow* chapter) {
    // The section list gets the same kind and highlighted item as this guide. If it cannot be
    // made, the chapter list simply stays in front.
    if (GuideSectionLayer* sections = GuideSectionLayer::Create(m_eKind, chapter, m_nHighlight))
        Cover(sections, 2);
}

void GuideChapterLayer::BackButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    StoryScreenParts::Leave(this);
}
