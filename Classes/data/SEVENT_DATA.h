#pragma once
// The window of one timed town event, as the town-event request stores it in
// ZRGameData::m_mapTownEvent. A plain value.

#include "ZRUTIL.h"

struct SEVENT_DATA {
    float evt_value = 0;
    // Seconds of the epoch.
    long open_dttm = 0;
    long close_dttm = 0;
    // 0 always ("A"), 1 daily times ("T"), 2 weekdays ("W").
    int date_type = 0;
    // Bit i + 1 set: open on weekday i (0..6).
    int week_val = 0;
    ZRUTIL::SHMS open_time;
    ZRUTIL::SHMS close_time;
};
