#pragma once
// A chapter row of the drop guide: the chapter's number and name on its
// bar; the name blinks yellow while a section of the chapter drops the
// guide's highlighted item. The row points at its chapter (held by the
// guide's list, which owns the table that owns the row). Main thread only.

#include "story/GuideChapterData.h"

#include "gx/ui/TableViewCell.h"

namespace gx {
class Label;
} // namespace gx

class GuideChapterLayer;

class GuideChapterCell : public gx::TableViewCell {
public:
    static constexpr float kBlinkTime = 0.4f;

    // Autoreleased.
    static GuideChapterCell* Create(const GuideChapterData* chapter, GuideChapterLayer* layer);
    bool Init(const GuideChapterData* chapter, GuideChapterLayer* layer);
    void UpdateCell(const GuideChapterData* chapter);
    const GuideChapterData* GetGuideChapterData() const { return m_pChapter; }

    gx::Label* GetNumberLabel() const { return m_pNumberLabel; }
    gx::Label* GetNameLabel() const { return m_pNameLabel; }
    bool IsBlinking() const { return m_bBlinking; }

private:
    GuideChapterCell() = default;

    const GuideChapterData* m_pChapter = nullptr;
    GuideChapterLayer* m_pLayer = nullptr;
    gx::Label* m_pNumberLabel = nullptr;
    gx::Label* m_pNameLabel = nullptr;
    bool m_bBlinking = false;
};
