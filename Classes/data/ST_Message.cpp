/*
 * Moves the by-value texts into the entry; create it with new, as it autoreleases itself.
 */
#include "data/ST_Message.h"

#include <utility>

ST_Message::ST_Message(int number, EST_MESSAGE_TYPE kind, std::string title, std::string body, long time)
    : number(number), kind(kind), title(std::move(title)), body(std::move(body)), time(time) {
    autorelease();
}
