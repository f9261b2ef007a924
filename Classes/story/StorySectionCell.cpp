#include "story/StorySectionCell.h"

#include "ZRTextFill.h"
#include "story/StoryRowParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

StorySectionCell* StorySectionCell::Create(const SectionData& data, int index, bool animate) {
    auto* cell = new StorySectionCell();
    if (!cell->Init(data, index, animate)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool StorySectionCell::Init(const SectionData& data, int index, bool animate) {
    if (!gx::TableViewCell::init())
        return false;
    m_pBackground = ZRCellParts::MakePicture(this, StoryRowParts::RowPicture(),
                                             gx::Point(kWidth / 2, kHeight / 2), gx::Size());
    m_pContent = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    m_pNumberLabel = Defaults::MakeLabelTTF(m_pContent, "", {.size = 22, .colour = gx::Color3B(255, 255, 0)},
                                            gx::Point(75, 90));
    m_pNameLabel =
        Defaults::MakeLabelTTF(m_pContent, "", {.font = EFONT_ROLE_TALK, .size = 32, .alignment = 0x10},
                               gx::Point(55 + 195, 50), gx::Size(390, 0));
    m_pAPLabel = Defaults::MakeLabelTTF(
        m_pContent, "", {.font = EFONT_ROLE_NUMBER, .size = 26, .colour = gx::Color3B(10, 180, 255)},
        gx::Point(490, 40));
    StoryRowParts::MakeStateMarks(m_pContent, 490, 80, m_pProgressMark, m_pClearMark);
    UpdateCell(data, index, animate);
    return true;
}

void StorySectionCell::UpdateCell(const SectionData& data, int index, bool animate) {
    m_Data = data;
    m_nIndex = index;
    ZRCellParts::SetPicture(m_pBackground, StoryRowParts::RowPicture(), gx::Size());
    ZRCellParts::SetText(m_pNumberLabel, ZRUTIL::FillText(ZRUI::DisplayText(1005), {data.sect_no}));
    ZRCellParts::SetText(m_pNameLabel, ZRUI::DisplayText(data.sect_nm_sq));
    ZRCellParts::SetText(m_pAPLabel, ZRUTIL::FillText("%s %d", {ZRUI::DisplayText(1019), data.sect_ap}));
    StoryRowParts::ShowState(m_pProgressMark, m_pClearMark, data.msect_state);
    StoryRowParts::SlideIn(m_pContent, index, animate);
}
