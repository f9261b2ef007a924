#pragma once
// One notice of the operator's notice list. Autoreleased when constructed;
// the notice list retains it. Main thread.

#include "gx/core/Ref.h"

#include <string>

// The notice's kind; 0..2 have an icon.
enum ENOTICE_TYPE : int {
    ENOTICE_TYPE_0 = 0,
    ENOTICE_TYPE_1 = 1,
    ENOTICE_TYPE_2 = 2,
};

class ST_Notice : public gx::Ref {
public:
    // Characters of a title kept whole; a longer one keeps one fewer and "...".
    static constexpr size_t kTitleChars = 19;

    // Null texts count as "".
    ST_Notice(ENOTICE_TYPE kind, const char* title, const char* body, const char* date, bool isNew);

    ENOTICE_TYPE kind;
    std::string title;
    std::string body;
    std::string date;
    bool isNew;
};
