#pragma once
// The drop guide: where a material (kind 0) or a treasure (kind 1) can be
// found. It lists the story chapters of the guide's reply; a chapter tap
// opens its section list (GuideSectionLayer) over it, from which a section's
// story battle can be started. Opened with an item number (the building
// upgrades' and the workshop's material slots), it makes every chapter that
// drops that item blink.
//
// Every answer builds the list, a refused or failed one (after its box)
// empty. The back button removes the guide; openers add their own handler
// to it (GetBackButton). Touch: below the top bar (y 350 and lower, from
// the window centre) the guide takes every touch.
//
// Ownership: a child of its opener; owns its nodes, its chapters and the
// table, and the section list as a child. Main thread only.

#include "story/GuideChapterCell.h"
#include "story/GuideChapterData.h"
#include "story/StoryRowRecord.h"
#include "story/StoryScreenLayer.h"
#include "ui/ZRRowList.h"

namespace gx {
class ControlButton;
} // namespace gx

using GuideChapterRow = StoryRowRecord<GuideChapterData>;

class GuideChapterLayer : public StoryScreenLayer, public ZRRowList<GuideChapterRow, GuideChapterCell> {
public:
    static constexpr const char* kItemGuidePath = "/story/Story_ItemGuide.php";
    static constexpr const char* kTreasureGuidePath = "/story/Story_TreasureGuide.php";
    static constexpr float kRowWidth = 630;
    static constexpr float kRowHeight = 84;

    // Autoreleased, with its request sent; null when it cannot be made.
    static GuideChapterLayer* Create(GuideType kind, int highlightItem);
    bool Init(GuideType kind, int highlightItem);

    void Init_Controls();
    void Init_TableView();
    void RequestGuideData();
    void ProcessJSON(const ZRReply& reply) override;
    void PostProcessNetwork(int result) override;
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void ShowSectionList(GuideChapterRow* chapter);
    // The guide's background, panel and title bar with the picture of the
    // kind and the back button (for the caller to bind) in the content;
    // returns the frame at the window centre.
    static gx::Node* MakeGuideFrame(gx::Node* content, GuideType kind, gx::ControlButton*& back);

    GuideType GetKind() const { return m_eKind; }
    int GetHighlightSq() const { return m_nHighlight; }
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }

    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;

protected:
    GuideChapterLayer() = default;
    ~GuideChapterLayer() override;

    GuideChapterCell* MakeCell(size_t row, GuideChapterRow* record) override;
    void FillCell(GuideChapterCell* cell, size_t row, GuideChapterRow* record) override;

private:
    GuideType m_eKind = EGUIDE_TYPE_MATERIAL;
    int m_nHighlight = 0;
    gx::ControlButton* m_pBackButton = nullptr;
};
