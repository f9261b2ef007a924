#pragma once
// One system message the server addressed to the player. Autoreleased when
// constructed; the message list retains it. Main thread.

#include "gx/core/Ref.h"

#include <string>

// "msg_type"; 0..6 are shown.
enum EST_MESSAGE_TYPE : int {};

class ST_Message : public gx::Ref {
public:
    ST_Message(int number, EST_MESSAGE_TYPE kind, std::string title, std::string body, long time);

    int number;
    EST_MESSAGE_TYPE kind;
    std::string title;
    std::string body;
    // Server-clock seconds.
    long time;
};
