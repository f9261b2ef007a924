#pragma once
// A row of an arena ranking's rewards: the first reward's large icon and
// name, the ranks it is for (a number or a range followed by "place", or a
// share followed by its text), and the second reward's name and small icon.
// Built by the reward list when the table has no cell to reuse and
// refilled by SetData, so that a reused row shows exactly what a new one
// would (its texts in the same colours). The table view owns it; the reward
// is not retained. Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class Label;
class Sprite;
} // namespace gx

class ST_ArenaReward;

class ZRArenaRewardTableViewCell : public gx::TableViewCell {
public:
    // The rank text stands this far left of the number's right end.
    static constexpr float kSuffixOverlap = 15;

    // Not autoreleased: the list hands the cell to the pool. A null reward shows an empty row.
    ZRArenaRewardTableViewCell(unsigned index, const gx::Size& cellSize, const ST_ArenaReward* reward);

    void SetData(unsigned index, const ST_ArenaReward* reward);

    gx::Sprite* GetIcon1() const { return m_pIcon1; }
    gx::Sprite* GetIcon2() const { return m_pIcon2; }
    gx::Label* GetName1() const { return m_pName1; }
    gx::Label* GetName2() const { return m_pName2; }
    gx::Label* GetRankLabel() const { return m_pRank; }
    // The text after the rank that the row shows (the range's or the share's).
    gx::Label* GetRankSuffix() const;

private:
    gx::Sprite* m_pIcon1 = nullptr;
    gx::Sprite* m_pIcon2 = nullptr;
    gx::Label* m_pName1 = nullptr;
    gx::Label* m_pName2 = nullptr;
    gx::Label* m_pRank = nullptr;
    // Text 1637 (big, outlined) after a range, text 1639 (smaller, plain) after a share.
    gx::Label* m_pRangeSuffix = nullptr;
    gx::Label* m_pShareSuffix = nullptr;
    bool m_bShare = false;
};
