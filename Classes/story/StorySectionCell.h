#pragma once
// A row of the story section list: the section's number and name, its AP
// cost and the in-progress or cleared mark, with the chapter rows' slide-in.
// The row keeps a copy of its section. Made by the section screen when its
// table has no row to reuse, refilled by UpdateCell; the table view owns
// it. Main thread only.

#include "story/SectionData.h"

#include "gx/ui/TableViewCell.h"

namespace gx {
class Label;
class Node;
class Sprite;
} // namespace gx

class StorySectionCell : public gx::TableViewCell {
public:
    static constexpr float kWidth = 574;
    static constexpr float kHeight = 124;

    // Autoreleased.
    static StorySectionCell* Create(const SectionData& data, int index, bool animate);
    void UpdateCell(const SectionData& data, int index, bool animate);
    SectionData GetSectionData() const { return m_Data; }
    int GetIndex() const { return m_nIndex; }

    gx::Node* GetContent() const { return m_pContent; }
    gx::Label* GetNumberLabel() const { return m_pNumberLabel; }
    gx::Label* GetNameLabel() const { return m_pNameLabel; }
    gx::Label* GetAPLabel() const { return m_pAPLabel; }
    gx::Sprite* GetProgressMark() const { return m_pProgressMark; }
    gx::Sprite* GetClearMark() const { return m_pClearMark; }

private:
    StorySectionCell() = default;
    bool Init(const SectionData& data, int index, bool animate);

    SectionData m_Data;
    int m_nIndex = 0;
    gx::Sprite* m_pBackground = nullptr;
    gx::Node* m_pContent = nullptr;
    gx::Label* m_pNumberLabel = nullptr;
    gx::Label* m_pNameLabel = nullptr;
    gx::Label* m_pAPLabel = nullptr;
    gx::Sprite* m_pProgressMark = nullptr;
    gx::Sprite* m_pClearMark = nullptr;
};
