#pragma once
// A row of the silver-robbery list: the arena opponent row (leader,
// nickname, record, level, Facebook mark and picture, the rob button) with
// a highlighted background and the revenge caption (text 1657) for a player
// who robbed the player ("enemy_yn"), the plain background and text 1587
// for anyone else. Refilled by SetData, so a reused row shows exactly what
// a new one would. The table view owns the row; the opponent is not
// retained (the list holds it). Main thread only.

#include "arena/ArenaEnemy_TableViewCell.h"

namespace gx {
class Scale9Sprite;
}

class PvPSilver_TableViewCell : public ArenaEnemy_TableViewCell {
public:
    static constexpr int kRobText = 1587;
    static constexpr int kRevengeText = 1657;

    // Not autoreleased: the list hands the cell to the pool.
    PvPSilver_TableViewCell(unsigned index, const gx::Size& cellSize, const BattleUser* user);

    void SetData(unsigned index, const BattleUser* user);
    void UpdateCell(const BattleUser* user) { SetData(0, user); }

    gx::Node* GetBackground() const { return m_pBackground; }
    gx::Node* GetHighlight() const { return m_pHighlight; }

private:
    gx::Node* m_pBackground = nullptr;
    gx::Node* m_pHighlight = nullptr;
};
