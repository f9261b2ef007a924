#pragma once
// One login event banner of the banner reply: its number (the key of the
// notice history), its picture name with extension and its link. A plain
// value.

#include <string>

struct EventPopupInfo {
    int seq = 0;
    std::string img_name;
    std::string link_url;

    bool operator==(const EventPopupInfo&) const = default;
};
