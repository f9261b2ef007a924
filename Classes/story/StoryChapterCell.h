#pragma once
// A row of the story chapter list (StoryListCell): the chapter's number and
// name, its event label (the time left until an event chapter closes, or the
// name of the event) and its in-progress or cleared mark. The row keeps a
// copy of its chapter. Made by the chapter screen when its table has no row
// to reuse, refilled by UpdateCell; the table view owns it. Main thread only.

#include "story/ChapterData.h"
#include "story/StoryListCell.h"

class StoryChapterCell : public StoryListCell {
public:
    // Autoreleased.
    static StoryChapterCell* Create(const ChapterData& data, int index, bool animate);
    bool Init(const ChapterData& data, int index, bool animate);
    void UpdateCell(const ChapterData& data, int index, bool animate);
    ChapterData GetChapterData() const { return m_Data; }
    // The event label shows the time left until the moment (the empty text
    // for 0).
    void UpdateDay(long endMoment);

    gx::Label* GetEventLabel() const { return m_pEventLabel; }

private:
    StoryChapterCell() = default;

    ChapterData m_Data;
    gx::Label* m_pEventLabel = nullptr; // of the content node
};
