/*
 * Lays a second, highlighted background over the arena row and picks one of the two, with the rob
 * button's caption, each time the row is filled.
 */
#include "arena/PvPSilver_TableViewCell.h"

#include "ZRUTIL.h"
#include "arena/BattleUser.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/ui/ControlButton.h"

// The base is built with a null user; the SetData call at the end fills the row once both
// backgrounds are known, so their visibility is right from the start.
PvPSilver_TableViewCell::PvPSilver_TableViewCell(unsigned index, const gx::Size& cellSize,
                                                 const BattleUser* user)
    : ArenaEnemy_TableViewCell(index, cellSize, nullptr) {
    if (gx::Node* frame = GetFrame()) {
        // The arena row's own background is the plain one; the highlight lies over it.
        if (!frame->getChildren().empty())
            m_pBackground = frame->getChildren().front();
        m_pHighlight = Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "nbox_008").c_str(),
                                                  gx::Size(610, 116), gx::Point(305, 60), -1);
        if (m_pHighlight)
            m_pHighlight->setOpacity(120);
    }
    SetData(index, user);
}

void PvPSilver_TableViewCell::SetData(unsigned index, const BattleUser* user) {
    ArenaEnemy_TableViewCell::SetData(index, user);
    // A null user counts as no target: plain background and text 1587.
    const bool target = user && user->enemy_yn;
    ZRCellParts::SetVisible(m_pBackground, !target);
    ZRCellParts::SetVisible(m_pHighlight, target);
    if (gx::ControlButton* rob = GetFightButton())
        rob->setTitleForState(ZRUI::DisplayText(target ? kRevengeText : kRobText), gx::ControlState::Normal);
}
