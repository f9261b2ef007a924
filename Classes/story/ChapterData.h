#pragma once
// One story chapter as the chapter list sends it (an element of
// "chap_data"). A plain value; main thread.

#include <string>

struct ChapterData {
    int chap_no = 0;
    // Text id of the chapter's name.
    int chap_nm_sq = 0;
    int evt_type = 0;
    int evt_value = 0;
    std::string mchap_state;
    std::string open_dttm;
    std::string close_dttm;
    // Seconds left; event chapters only.
    int remain_time = 0;
};
