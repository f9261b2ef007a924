#pragma once
// The reward tab of an arena ranking: one ZRArenaRewardTableViewCell per
// reward row in the order added, in a top-down table with its scrollbar 15
// points right of the view. Touching a row does nothing. The rows
// themselves are ZRRowList's.
//
// Ownership: the ranking screen owns the list (one reference); the list
// retains its rows and the table view, which sits in the screen (not
// retained) and is taken out of it by the destructor. Main thread only.

#include "arena/ST_ArenaReward.h"
#include "arena/ZRArenaRewardTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class listArenaReward : public gx::Ref, public ZRRowList<ST_ArenaReward, ZRArenaRewardTableViewCell> {
public:
    static constexpr float kScrollbarGap = 15;

    // The table view centred (x, y) from the window centre in the parent;
    // rows as wide as the view and cellSize.height tall. Once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // Appends without reloading (null ignored); UpdateTableView shows the rows.
    void Add(ST_ArenaReward* reward) { AddRow(reward, false); }
    void UpdateTableView() { ReloadRows(); }
    // Shows or hides the table.
    void SetVisible(bool visible);
    bool IsVisible() const;
};
