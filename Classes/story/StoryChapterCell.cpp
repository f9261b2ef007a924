/*
 * Fills a chapter row and decides what its event label says. Init makes the label once and then
 * goes through UpdateCell, the same path a reused row takes, so whatever a former chapter left on
 * the label has to be overwritten there. UpdateDay later rewrites only the label, for the
 * countdown.
 */
#include "story/StoryChapterCell.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"

#include "gx/core/Create.h"
#include "gx/text/Label.h"

namespace {

const gx::Color3B kTimeColour(0, 255, 0);
const gx::Color3B kEventColour(255, 0, 0);
// The event label's text of event types 1..4.
constexpr int kEventText[] = {1096, 1097, 1098, 1099};

} // namespace

StoryChapterCell* StoryChapterCell::Create(const ChapterData& data, int index, bool animate) {
    return gx::initialised(new StoryChapterCell(), &StoryChapterCell::Init, data, index, animate);
}

bool StoryChapterCell::Init(const ChapterData& data, int index, bool animate) {
    if (!InitRow(gx::Color3B(255, 0, 0)))
        return false;
    m_pEventLabel =
        Defaults::MakeLabelTTF(GetContent(), "", {.size = 26}, gx::Point(490, 38), gx::Size(90, 0));
    UpdateCell(data, index, animate);
    return true;
}

void StoryChapterCell::UpdateCell(const ChapterData& data, int index, bool animate) {
    m_Data = data;
    ShowRow(index, ZRUTIL::FillText(ZRUI::DisplayText(1004), {data.chap_no}),
            ZRUI::DisplayText(data.chap_nm_sq), data.mchap_state, animate);
    if (!m_pEventLabel)
        return;
    // The time wins over the event name: a chapter with both a remain_time and an event type shows
    // the time in green. Event type 2 without a time shows text 1097 in red, and a type outside
    // 1..4 shows an empty text, which keeps the index inside kEventText.
    const bool timed = data.remain_time != 0;
    if (timed) {
        m_pEventLabel->setColor(kTimeColour);
        m_pEventLabel->setString(ZRUTIL::CalcDayDMS(data.remain_time));
    } else if (data.evt_type != 0) {
        m_pEventLabel->setColor(kEventColour);
        const bool named = data.evt_type >= 1 && data.evt_type <= 4;
        m_pEventLabel->setString(named ? ZRUI::DisplayText(kEventText[data.evt_type - 1]) : "");
    } else {
        m_pEventLabel->setString("");
    }
    m_pEventLabel->setVisible(timed || data.evt_type != 0);
}

// Leaves m_Data and the label's visibility alone, so it suits rows that UpdateCell has already
// shown with a time.
void StoryChapterCell::UpdateDay(long endMoment) {
    if (!m_pEventLabel)
        return;
    m_pEventLabel->setColor(kTimeColour);
    m_pEventLabel->setString(endMoment != 0 ? ZRUTIL::CalcDayDMS(endMoment) : "");
}
