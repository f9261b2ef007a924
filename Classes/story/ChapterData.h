#pragma once
// One story chapter as the chapter list sends it (an element of
// "chap_data"). A plain value: copies copy every field. Main thread.

#include <string>

struct ChapterData {
    int chap_no = 0;
    // Text id of the chapter's name.
    int chap_nm_sq = 0;
    // 0 none; 1..4 name the event's label.
    int evt_type = 0;
    int evt_value = 0;
    // "I" in progress, "Y" cleared.
    std::string mchap_state;
    std::string open_dttm;
    std::string close_dttm;
    // The server-clock moment at which an event chapter closes; 0 none.
    long remain_time = 0;
};
