#pragma once
// The drop guide's records, as its reply sends them (all numbers JSON
// numbers): a chapter with its sections, each section with the items (and,
// in the treasure guide, the treasures) it drops. Plain values; main thread.

#include <vector>

// The two guides.
enum GuideType : int {
    EGUIDE_TYPE_MATERIAL = 0,
    EGUIDE_TYPE_TREASURE = 1,
};

struct GuideSectionData {
    int sect_no = 0;
    int sect_nm_sq = 0;
    // Whole AP.
    int need_ap = 0;
    std::vector<int> items;
    std::vector<int> treasures;

    // The section drops the item.
    bool Drops(int item) const;
};

struct GuideChapterData {
    int chap_no = 0;
    int chap_nm_sq = 0;
    std::vector<GuideSectionData> sections;

    // A section of the chapter drops the item (as an item, not a treasure).
    bool Drops(int item) const;
};
