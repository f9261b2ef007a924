#pragma once
// One reward a boss fight can drop. A plain value; main thread.

#include <string>

struct DropItem {
    // Drop kind code: "I" or an item's category ("HAMAT", "HAPIC", "HASEA")
    // for an item, "T" for a treasure.
    std::string item_ctgr;
    int item_sq = 0;
    int item_count = 0;
    bool rare = false;

    bool IsItem() const {
        return item_ctgr == "I" || item_ctgr == "HAMAT" || item_ctgr == "HAPIC" || item_ctgr == "HASEA";
    }
    bool IsTreasure() const { return item_ctgr == "T"; }
};
