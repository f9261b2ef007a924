#pragma once
// A row of the PvP boss list: the boss thumbnail, its title, five star
// slots for the difficulty, the seal cost and the challenge button (which
// the list binds, on a tap). Refilled by SetData, so a reused row shows
// exactly what a new one would. The table view owns the row; the record is
// not retained (the list holds it). Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class PvPBossBattleData;
class ShadowLabel;

class PvPBoss_TableViewCell : public gx::TableViewCell {
public:
    static constexpr int kChallengeText = 1576;

    // Not autoreleased: the list hands the cell to the pool.
    PvPBoss_TableViewCell(unsigned index, const gx::Size& cellSize, const PvPBossBattleData* boss);

    void SetData(unsigned index, const PvPBossBattleData* boss);

    gx::ControlButton* GetChallengeButton() const { return m_pChallenge; }
    ShadowLabel* GetTitleLabel() const { return m_pTitle; }
    gx::Label* GetSealLabel() const { return m_pSeal; }
    gx::Sprite* GetStar(int i, bool filled) const;

private:
    gx::Sprite* m_pThumb = nullptr;
    ShadowLabel* m_pTitle = nullptr;
    gx::Sprite* m_pFilled[5] = {};
    gx::Sprite* m_pEmpty[5] = {};
    gx::Label* m_pSeal = nullptr;
    gx::ControlButton* m_pChallenge = nullptr;
};
