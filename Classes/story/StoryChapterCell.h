#pragma once
// A row of the story chapter list: the chapter's number and name, its event
// label (the time left until an event chapter closes, or the name of the
// event) and the in-progress or cleared mark. Everything but the background
// sits in a content node that slides in from the right when a new row is one
// of the first five. The row keeps a copy of its chapter. Made by the
// chapter screen when its table has no row to reuse, refilled by UpdateCell;
// the table view owns it. Main thread only.

#include "story/ChapterData.h"

#include "gx/ui/TableViewCell.h"

namespace gx {
class Label;
class Node;
class Sprite;
} // namespace gx

class StoryChapterCell : public gx::TableViewCell {
public:
    static constexpr float kWidth = 574;
    static constexpr float kHeight = 124;

    // Autoreleased.
    static StoryChapterCell* Create(const ChapterData& data, int index, bool animate);
    void UpdateCell(const ChapterData& data, int index, bool animate);
    ChapterData GetChapterData() const { return m_Data; }
    int GetIndex() const { return m_nIndex; }
    // The event label shows the time left until the moment (the empty text
    // for 0).
    void UpdateDay(long endMoment);

    gx::Node* GetContent() const { return m_pContent; }
    gx::Sprite* GetBackground() const { return m_pBackground; }
    gx::Label* GetNumberLabel() const { return m_pNumberLabel; }
    gx::Label* GetNameLabel() const { return m_pNameLabel; }
    gx::Label* GetEventLabel() const { return m_pEventLabel; }
    gx::Sprite* GetProgressMark() const { return m_pProgressMark; }
    gx::Sprite* GetClearMark() const { return m_pClearMark; }

private:
    StoryChapterCell() = default;
    bool Init(const ChapterData& data, int index, bool animate);
    void Init_Controls();
    void UpdateControls(bool animate);

    ChapterData m_Data;
    int m_nIndex = 0;
    gx::Sprite* m_pBackground = nullptr; // children, or of the content node
    gx::Node* m_pContent = nullptr;
    gx::Label* m_pNumberLabel = nullptr;
    gx::Label* m_pNameLabel = nullptr;
    gx::Label* m_pEventLabel = nullptr;
    gx::Sprite* m_pProgressMark = nullptr;
    gx::Sprite* m_pClearMark = nullptr;
};
