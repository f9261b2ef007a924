/*
 * Builds the cell in one pass: the text is laid out at a fixed width, and the height it comes out
 * with is both stored for GetHeight and used to place the frame.
 */
#include "ZRGeneralConditionsTableViewCell.h"

#include "ST_GeneralConditions.h"
#include "data/ZRGameData.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/text/Label.h"

ZRGeneralConditionsTableViewCell* ZRGeneralConditionsTableViewCell::create(const ST_GeneralConditions* row) {
    auto* cell = new ZRGeneralConditionsTableViewCell();
    cell->autorelease();
    gx::Node* frame = Defaults::MakeNodeFrame(cell, gx::Point(0, 0));
    const std::string& font =
        ZRGameData::GetInst()->m_eLanguage == 3 ? ZR_Default::s_FontNameNumber : ZR_Default::s_FontName;
    cell->m_pLabel = gx::Label::create(row ? row->m_strBody : std::string(), font,
                                       static_cast<float>(ZR_Default::s_Font24), gx::Size(kTextWidth, 0),
                                       gx::TextHAlignment::Left, gx::TextVAlignment::Top);
    cell->m_pLabel->setColor(gx::Color3B::white());
    cell->m_pLabel->setAnchorPoint(gx::Point(0, 1));
    cell->m_pLabel->setPosition(gx::Point(0, 0));
    frame->addChild(cell->m_pLabel);
    // Read only after the label has its text, font and width, since these decide the height.
    cell->m_fHeight = cell->m_pLabel->getContentSize().height;
    // The label hangs down from the frame's origin, so the frame is raised by the text height; a
    // text 120 high then fills y 0 to 120.
    frame->setPosition(gx::Point(0, cell->m_fHeight));
    return cell;
}
