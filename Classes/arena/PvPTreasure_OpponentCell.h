#pragma once
// A row of the treasure-piece robbery's opponent list: the arena opponent
// row as it is (leader, nickname, record, level, Facebook mark and
// picture, the rob button captioned text 1587). The table view owns the
// row. Main thread only.

#include "arena/ArenaEnemy_TableViewCell.h"

class PvPTreasure_OpponentCell : public ArenaEnemy_TableViewCell {
public:
    using ArenaEnemy_TableViewCell::ArenaEnemy_TableViewCell;
};
