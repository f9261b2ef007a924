/*
 * Lays out one row of the treasure list and refills it for another treasure. The constructor makes
 * the parts once, with empty pictures and texts, and leaves the content to SetData, so the first
 * fill and later refills take the same path.
 */
#include "arena/PvPTreasure_TreasureCell.h"

#include "ZRUTIL.h"
#include "arena/PvPTreasure.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

PvPTreasure_TreasureCell::PvPTreasure_TreasureCell(unsigned index, const gx::Size&,
                                                   const PvPTreasure* treasure) {
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    // The parts stand at fixed points and the cell size passed in is not used. This box reaches
    // from 2 to 118 in height, which fits the list's row height of 120; a change there must be
    // followed here.
    Defaults::MakeScale9Sprite(frame, Common("box 011").c_str(), gx::Size(610, 116), gx::Point(305, 60), 0);
    m_pPicture = ZRCellParts::MakePicture(frame, "", gx::Point(65, 60), gx::Size());
    Defaults::MakeScale9Sprite(frame, gx::Rect(), gx::Rect(13, 44, 10, 33), Common("box 006").c_str(),
                               gx::Size(320, 100), gx::Point(284, 59), 0);
    m_pGrade = ZRCellParts::MakePicture(frame, "", gx::Point(160, 89), gx::Size());
    m_pName = ShadowLabel::Create("", 26, gx::Point(284, 91), gx::Color3B(230, 190, 120));
    if (m_pName)
        frame->addChild(m_pName);
    m_pDescription = Defaults::MakeLabelTTF(frame, "", {.size = 24}, gx::Point(280, 46));
    m_pButton = ZR_Default::MakeScale9CButton(
        frame, ZRUTIL::GetResDir(0, "p_battle/pvp_ui/boss_023.png").c_str(), gx::Size(167, 90), kPiecesText,
        gx::Point(525, 59), {.size = 26, .effect = EFONT_EFF_SHADOW});
    // Comes last, because it writes into the parts made above.
    SetData(index, treasure);
}

void PvPTreasure_TreasureCell::SetData(unsigned, const PvPTreasure* treasure) {
    // A null treasure empties each picture and text instead of returning early, so a reused row
    // shows nothing of its former treasure.
    const TREASURE_DATA* row = treasure ? &treasure->m_Treasure : nullptr;
    if (ZRCellParts::SetPicture(m_pPicture, row ? ZRUTIL::GetResDir(5, row->trea_img) : "", gx::Size()))
        m_pPicture->setScale(0.408f);
    ZRCellParts::SetPicture(m_pGrade, row ? PvPTreasure::GradeIcon(row->trea_grade) : "", gx::Size());
    if (m_pName)
        m_pName->setString(row ? ZRUI::DisplayText(row->trea_nm_sq) : "");
    ZRCellParts::SetText(m_pDescription, row ? ZRUI::DisplayTextLF(row->trea_expl_sq) : "");
    ZRCellParts::SetVisible(m_pButton, treasure != nullptr);
}
