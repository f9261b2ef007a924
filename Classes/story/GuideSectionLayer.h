#pragma once
// The drop guide's section list of one chapter: each section with the
// pictures of what it drops (items first, then treasures; the guide's
// highlighted item blinking) and a start button. The start runs the same
// checks as the story section screen (StoryStartCheck: the AP maximum, the
// AP now with the AP potion box, then the card limit with its warning),
// stores the section in g_StoryBattleData as one of the plain story with
// every field set, and opens the story ally selection over this list.
//
// Rows are as tall as their drops need: 280 points for up to five, 160 more
// for each further five. A row tap does nothing. Touch: below the top bar
// (y 350 and lower, from the window centre) the list takes every touch.
//
// Ownership: a child of the guide's chapter list; holds the chapter's row
// (retained) and owns its nodes, rows and table, and the ally selection as
// a child. Main thread only.

#include "story/GuideChapterData.h"
#include "story/GuideSectionCell.h"
#include "story/StoryRowRecord.h"
#include "story/StoryScreenLayer.h"
#include "ui/ZRRowList.h"

namespace gx {
class ControlButton;
} // namespace gx

using GuideChapterRow = StoryRowRecord<GuideChapterData>;
using GuideSectionRow = StoryRowRecord<GuideSectionData>;

class GuideSectionLayer : public StoryScreenLayer, public ZRRowList<GuideSectionRow, GuideSectionCell> {
public:
    static constexpr float kRowWidth = 617;
    static constexpr int kAllyZ = 10;

    // Autoreleased; null without a chapter.
    static GuideSectionLayer* Create(GuideType kind, GuideChapterRow* chapter, int highlightItem);
    bool Init(GuideType kind, GuideChapterRow* chapter, int highlightItem);

    void Init_Controls();
    void Init_TableView();
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    // The road to the battle of a section of this chapter.
    void StoryStart(const GuideSectionData& section);
    void BtnMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);
    // A row's height for that many drops.
    static float RowHeight(size_t drops);

    GuideType GetKind() const { return m_eKind; }
    int GetHighlightSq() const { return m_nHighlight; }
    const GuideChapterData* GetChapter() const { return m_pChapter ? &m_pChapter->Value() : nullptr; }
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }

    gx::Size cellSizeAt(gx::TableView* table, size_t idx) override;

protected:
    GuideSectionLayer() = default;
    ~GuideSectionLayer() override;

    GuideSectionCell* MakeCell(size_t row, GuideSectionRow* record) override;
    void FillCell(GuideSectionCell* cell, size_t row, GuideSectionRow* record) override;

private:
    GuideType m_eKind = EGUIDE_TYPE_MATERIAL;
    GuideChapterRow* m_pChapter = nullptr; // retained
    int m_nHighlight = 0;
    gx::ControlButton* m_pBackButton = nullptr;
};
