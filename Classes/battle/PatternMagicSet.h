#pragma once
// A boss's reaction to a party magic waiting for its cut-in: the magic it
// casts, where, and what the cut-in shows. Targets: 0..5 a party slot, 6
// every front-row party unit, -4 every boss, -1..-3 the boss of index
// -(target + 1). A plain value; main thread only.

#include "data/MAGIC_DATA.h"

struct PatternMagicSet {
    static constexpr int kAllFrontAllies = 6;
    static constexpr int kAllBosses = -4;
    static constexpr int BossTarget(int index) { return -(index + 1); }

    MAGIC_DATA sMagicData;
    int nTarget = 0;
    // The cut-in shows pattern nShow's magic (a type-6 reaction), else the
    // magic of number nShow.
    bool bOwnPattern = false;
    int nShow = 0;
};
