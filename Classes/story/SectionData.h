#pragma once
// One story section (stage) of a chapter, as the section list sends it. A
// plain value; main thread.

#include <string>

struct SectionData {
    int chap_no = 0;
    int sect_no = 0;
    // Text id of the section's name.
    int sect_nm_sq = 0;
    // 0 plain, 1 Normal, 2 Hard.
    int sect_level = 0;
    // AP the section costs.
    int sect_ap = 0;
    // "Y" when already cleared.
    std::string msect_state;
};
