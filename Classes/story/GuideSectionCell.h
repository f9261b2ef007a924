#pragma once
// A section row of the drop guide: its frame as tall as the drops need, the
// section's number, the drop pictures five to a line (MakeItemSprite) and
// the start button, which asks the section list to start the section's
// battle. A reused row is built anew for its section (rows differ in
// height). The row keeps a copy of its section; the list layer is not
// retained (it owns the table that owns the row). Main thread only.

#include "story/GuideChapterData.h"

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Node;
} // namespace gx

class GuideSectionLayer;

class GuideSectionCell : public gx::TableViewCell {
public:
    static constexpr float kDropStepX = 120;
    static constexpr float kDropStepY = 160;
    static constexpr float kPictureWidth = 115;

    // Autoreleased.
    static GuideSectionCell* Create(const GuideSectionData& section, GuideSectionLayer* layer);
    bool Init(const GuideSectionData& section, GuideSectionLayer* layer);
    void UpdateCell(const GuideSectionData& section);
    // One drop's picture and name: kind 'I' an item, 'T' a treasure.
    gx::Node* MakeItemSprite(char kind, int number);
    void ButtonEvent(gx::Ref* sender, unsigned controlEvent);

    const GuideSectionData& GetSection() const { return m_Section; }
    // Where the drops sit, and the pictures in it in drop order.
    gx::Node* GetDropNode() const { return m_pDropNode; }
    gx::ControlButton* GetStartButton() const { return m_pStart; }

private:
    GuideSectionCell() = default;
    void Build();

    GuideSectionData m_Section;
    GuideSectionLayer* m_pLayer = nullptr;
    gx::Node* m_pDropNode = nullptr;
    gx::ControlButton* m_pStart = nullptr;
};
