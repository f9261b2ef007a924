#pragma once
// What a row of the chapter list and of the section list share: the row
// picture of the story kind (g_StoryBattleData), and, in a content node that
// slides in from the right when a new row is one of the first five, the
// number and name labels and the in-progress or cleared mark. The rows add
// their own labels to the content. The table view owns the row. Main thread
// only.

#include "gx/ui/TableViewCell.h"

#include <string>

namespace gx {
class Label;
class Node;
class Sprite;
} // namespace gx

class StoryListCell : public gx::TableViewCell {
public:
    static constexpr float kWidth = 574;
    static constexpr float kHeight = 124;
    // Rows up to this index slide in when made: from x 600 to 0 in 0.1 s
    // (ease-out 0.5) after index x 0.02 s.
    static constexpr int kSlideRows = 4;
    static constexpr float kSlideFrom = 600;
    static constexpr float kSlideTime = 0.1f;
    static constexpr float kSlideRate = 0.5f;
    static constexpr float kSlideStagger = 0.02f;

    int GetIndex() const { return m_nIndex; }
    gx::Node* GetContent() const { return m_pContent; }
    gx::Sprite* GetBackground() const { return m_pBackground; }
    gx::Label* GetNumberLabel() const { return m_pNumberLabel; }
    gx::Label* GetNameLabel() const { return m_pNameLabel; }
    gx::Sprite* GetProgressMark() const { return m_pProgressMark; }
    gx::Sprite* GetClearMark() const { return m_pClearMark; }

protected:
    StoryListCell() = default;
    // The picture, the content and its shared parts, the number in its colour.
    bool InitRow(const gx::Color3B& numberColour);
    // The row's texts and state ("I" in progress, "Y" cleared); a new row
    // (animate) of the first five slides in, any other stands at x 0.
    void ShowRow(int index, const std::string& number, const std::string& name, const std::string& state,
                 bool animate);

private:
    int m_nIndex = 0;
    gx::Sprite* m_pBackground = nullptr; // children, or of the content node
    gx::Node* m_pContent = nullptr;
    gx::Label* m_pNumberLabel = nullptr;
    gx::Label* m_pNameLabel = nullptr;
    gx::Sprite* m_pProgressMark = nullptr;
    gx::Sprite* m_pClearMark = nullptr;
};
