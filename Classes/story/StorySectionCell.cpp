/*
 * Fills one row of the section list. Init lays out the AP label once and then hands over to
 * UpdateCell, the same path a reused row takes.
 */
#include "story/StorySectionCell.h"

#include "ZRTextFill.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"

#include "gx/core/Create.h"
#include "gx/text/Label.h"

#include <string>

StorySectionCell* StorySectionCell::Create(const SectionData& data, int index, bool animate) {
    return gx::initialised(new StorySectionCell(), &StorySectionCell::Init, data, index, animate);
}

bool StorySectionCell::Init(const SectionData& data, int index, bool animate) {
    if (!InitRow(gx::Color3B(255, 255, 0)))
        return false;
    // The row's box (a tap on its node lands inside it).
    setContentSize(gx::Size(kWidth, kHeight));
    m_pAPLabel = Defaults::MakeLabelTTF(
        GetContent(), "", {.font = EFONT_ROLE_NUMBER, .size = 26, .colour = gx::Color3B(10, 180, 255)},
        gx::Point(490, 40));
    // Comes last, as it writes to the AP label made just above.
    UpdateCell(data, index, animate);
    return true;
}

void StorySectionCell::UpdateCell(const SectionData& data, int index, bool animate) {
    m_Data = data;
    // Scripts tap a section by its number.
    setName("btn.section." + std::to_string(data.sect_no));
    ShowRow(index, ZRUTIL::FillText(ZRUI::DisplayText(1005), {data.sect_no}),
            ZRUI::DisplayText(data.sect_nm_sq), data.msect_state, animate);
    // A cost of 12 reads as text 1019, a space and "12".
    ZRCellParts::SetText(m_pAPLabel, ZRUTIL::FillText("%s %d", {ZRUI::DisplayText(1019), data.sect_ap}));
}
