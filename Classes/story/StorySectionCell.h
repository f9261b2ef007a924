#pragma once
// A row of the story section list (StoryListCell): the section's number and
// name, its AP cost and its in-progress or cleared mark. The row keeps a
// copy of its section. Made by the section screen when its table has no row
// to reuse, refilled by UpdateCell; the table view owns it. Main thread only.

#include "story/SectionData.h"
#include "story/StoryListCell.h"

class StorySectionCell : public StoryListCell {
public:
    // Autoreleased.
    static StorySectionCell* Create(const SectionData& data, int index, bool animate);
    bool Init(const SectionData& data, int index, bool animate);
    void UpdateCell(const SectionData& data, int index, bool animate);
    SectionData GetSectionData() const { return m_Data; }

    gx::Label* GetAPLabel() const { return m_pAPLabel; }

private:
    StorySectionCell() = default;

    SectionData m_Data;
    gx::Label* m_pAPLabel = nullptr; // of the content node
};
