#pragma once
// One line of a talk script shown before a field battle. A plain value filled
// by ZRSQLite::GetTalkData; fields in the table's column order.

#include <string>

struct TALK_DATA {
    int talk_sq = 0;
    // The talk group (stored as text, read as its number).
    int zr_group = 0;
    int talk_step = 0;
    // Display text of the speaker's name; also who speaks.
    int talk_speaker = 0;
    // Card picture of the speaker; may be empty.
    std::string talk_img;
    // "R" right, "L" left, anything else narration.
    std::string talk_side;
    int talk_text = 0;

    bool operator==(const TALK_DATA&) const = default;
};
