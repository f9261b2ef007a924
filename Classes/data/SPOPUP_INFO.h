#pragma once
// The login reply's popup record ("pop_data"): whether the home and store
// banners are shown, and their names. A plain value.

#include <string>

struct SPOPUP_INFO {
    bool home_pop = false;
    bool store_pop = false;
    std::string home_banner_name;
    std::string store_banner_name;
    std::string home_btn_type;
};
