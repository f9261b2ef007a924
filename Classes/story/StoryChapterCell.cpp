#include "story/StoryChapterCell.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "story/StoryRowParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

const gx::Color3B kTimeColour(0, 255, 0);
const gx::Color3B kEventColour(255, 0, 0);
// The event label's text of event types 1..4.
constexpr int kEventText[] = {1096, 1097, 1098, 1099};

} // namespace

StoryChapterCell* StoryChapterCell::Create(const ChapterData& data, int index, bool animate) {
    auto* cell = new StoryChapterCell();
    if (!cell->Init(data, index, animate)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool StoryChapterCell::Init(const ChapterData& data, int index, bool animate) {
    if (!gx::TableViewCell::init())
        return false;
    Init_Controls();
    UpdateCell(data, index, animate);
    return true;
}

void StoryChapterCell::Init_Controls() {
    m_pBackground = ZRCellParts::MakePicture(this, StoryRowParts::RowPicture(),
                                             gx::Point(kWidth / 2, kHeight / 2), gx::Size());
    m_pContent = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    m_pNumberLabel = Defaults::MakeLabelTTF(m_pContent, "", {.size = 22, .colour = gx::Color3B(255, 0, 0)},
                                            gx::Point(75, 90));
    m_pNameLabel =
        Defaults::MakeLabelTTF(m_pContent, "", {.font = EFONT_ROLE_TALK, .size = 32, .alignment = 0x10},
                               gx::Point(55 + 195, 50), gx::Size(390, 0));
    m_pEventLabel = Defaults::MakeLabelTTF(m_pContent, "", {.size = 26}, gx::Point(490, 38), gx::Size(90, 0));
    StoryRowParts::MakeStateMarks(m_pContent, 490, 80, m_pProgressMark, m_pClearMark);
}

void StoryChapterCell::UpdateCell(const ChapterData& data, int index, bool animate) {
    m_Data = data;
    m_nIndex = index;
    UpdateControls(animate);
}

void StoryChapterCell::UpdateControls(bool animate) {
    ZRCellParts::SetPicture(m_pBackground, StoryRowParts::RowPicture(), gx::Size());
    ZRCellParts::SetText(m_pNumberLabel, ZRUTIL::FillText(ZRUI::DisplayText(1004), {m_Data.chap_no}));
    ZRCellParts::SetText(m_pNameLabel, ZRUI::DisplayText(m_Data.chap_nm_sq));
    if (m_pEventLabel) {
        const bool timed = m_Data.remain_time != 0;
        if (timed) {
            m_pEventLabel->setColor(kTimeColour);
            m_pEventLabel->setString(ZRUTIL::CalcDayDMS(m_Data.remain_time));
        } else if (m_Data.evt_type != 0) {
            m_pEventLabel->setColor(kEventColour);
            const bool named = m_Data.evt_type >= 1 && m_Data.evt_type <= 4;
            m_pEventLabel->setString(named ? ZRUI::DisplayText(kEventText[m_Data.evt_type - 1]) : "");
        } else {
            m_pEventLabel->setString("");
        }
        m_pEventLabel->setVisible(timed || m_Data.evt_type != 0);
    }
    StoryRowParts::ShowState(m_pProgressMark, m_pClearMark, m_Data.mchap_state);
    StoryRowParts::SlideIn(m_pContent, m_nIndex, animate);
}

void StoryChapterCell::UpdateDay(long endMoment) {
    if (!m_pEventLabel)
        return;
    m_pEventLabel->setColor(kTimeColour);
    m_pEventLabel->setString(endMoment != 0 ? ZRUTIL::CalcDayDMS(endMoment) : "");
}
