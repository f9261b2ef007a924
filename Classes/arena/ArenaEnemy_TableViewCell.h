#pragma once
// A row of the arena opponent list: the opponent's leader, nickname,
// battles, wins and losses, level, the Facebook mark and picture for a
// Facebook player, and the fight button (which the list binds, on a tap:
// scrolling presses nothing). Built by the list when the table has no cell
// to reuse and refilled by SetData (UpdateCell), so that a reused row shows
// exactly what a new one would; a pending picture request of the row is
// withdrawn on reuse and when the row goes. The table view owns the row;
// the opponent is not retained (the list holds it). Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class TableView;
class Label;
class Sprite;
} // namespace gx

class BattleUser;
class ShadowLabel;

class ArenaEnemy_TableViewCell : public gx::TableViewCell {
public:
    // Not autoreleased: the list hands the cell to the pool. A null opponent shows an empty row.
    ArenaEnemy_TableViewCell(unsigned index, const gx::Size& cellSize, const BattleUser* user);
    ~ArenaEnemy_TableViewCell() override;

    void SetData(unsigned index, const BattleUser* user);
    void UpdateCell(const BattleUser* user) { SetData(0, user); }

    const BattleUser* GetBattleUserData() const { return m_pUser; }
    // Whether a world point lies on the fight button.
    bool IsOnButton(const gx::Point& world) const;
    // A list's tap on a row beside its button: the opponent leader's card
    // over the screen at the z-order, with sound 0; true when shown. A tap
    // on the button is the button's.
    static bool ShowLeaderCard(gx::Node* screen, gx::TableView* table, gx::TableViewCell* touched,
                               const BattleUser* user, int zOrder);

    gx::ControlButton* GetFightButton() const { return m_pFight; }
    gx::Sprite* GetThumbnail() const { return m_pThumb; }
    ShadowLabel* GetNickLabel() const { return m_pNick; }
    // Battles, wins, losses.
    gx::Label* GetRecordLabel(int i) const { return i >= 0 && i < 3 ? m_pRecord[i] : nullptr; }
    gx::Label* GetLevelLabel() const { return m_pLevel; }
    gx::Sprite* GetFacebookMark() const { return m_pFacebookMark; }
    gx::Sprite* GetFacebookPicture() const { return m_pFacebookPicture; }

protected:
    // The row's node, in its own (lower-left) coordinates.
    gx::Node* GetFrame() const { return m_pFrame; }

private:
    const BattleUser* m_pUser = nullptr;
    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pThumb = nullptr;
    ShadowLabel* m_pNick = nullptr;
    gx::Label* m_pRecord[3] = {};
    gx::Label* m_pLevel = nullptr;
    gx::ControlButton* m_pFight = nullptr;
    gx::Sprite* m_pFacebookMark = nullptr;    // made on first need
    gx::Sprite* m_pFacebookPicture = nullptr; // made on first need
};
