#pragma once
// One story section (stage) of a chapter, as the section list sends it. A
// plain value; main thread.

#include <string>

struct SectionData {
    int chap_no = 0;
    int sect_no = 0;
    // Text id of the section's name.
    int sect_nm_sq = 0;
    // "sect_diff": 0 plain, 1 Normal, 2 Hard.
    int sect_level = 0;
    // "need_ap": whole AP the section costs.
    int sect_ap = 0;
    // "I" in progress, "Y" already cleared.
    std::string msect_state;
};
