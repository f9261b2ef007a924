#pragma once
// The arena missions' rows: one ZRArenaMissionRewardTableViewCell per level
// reward in the order added, in a top-down table with its scrollbar.
// Touching a row or scrolling does nothing else. The rows themselves are
// ZRRowList's.
//
// Ownership: the mission popup owns the list (one reference); the list
// retains its rewards and the table view, which sits in the popup (not
// retained) and is taken out of it by the destructor. Main thread only.

#include "arena/ST_ArenaMissionReward.h"
#include "arena/ZRArenaMissionRewardTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class listArenaMissionReward : public gx::Ref,
                               public ZRRowList<ST_ArenaMissionReward, ZRArenaMissionRewardTableViewCell> {
public:
    static constexpr float kScrollbarGap = 15;

    // The table view centred (x, y) from the window centre in the parent;
    // rows as wide as the view and cellSize.height tall. Once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // Appends (null ignored), updating the table when asked.
    void Add(ST_ArenaMissionReward* reward, bool update) { AddRow(reward, update); }
    void RemoveAtIndex(unsigned index) { RemoveRow(index); }
    void RemoveList() { RemoveAllRows(); }
    void UpdateTableView() { ReloadRows(); }
    unsigned getCount() const { return static_cast<unsigned>(RowCount()); }
    // Shows or hides the table.
    void SetVisible(bool visible);
};
