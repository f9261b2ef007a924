#pragma once
// One reward a boss fight can drop. A plain value; main thread.

#include <string>

struct DropItem {
    // Drop kind code, such as "HAMAT", "HAPIC" or "HASEA".
    std::string item_ctgr;
    int item_sq = 0;
    int item_count = 0;
    bool rare = false;
};
