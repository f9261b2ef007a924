#pragma once
// The text a story or PvP boss battle's result report token ("fm_retno") is
// the SHA-1 of: the battle key the start reply gave ("battle_time") with its
// characters (bytes) rearranged by one fixed rule and one letter put in,
// which the client and the game server both apply, the client to seal its
// report and the server to check it:
//
//     the bytes of the key from half its length (rounded down) to the end,
//     the letter 'K', then the bytes before that half, each part in order.
//
// "1767225701" gives "25701" + "K" + "17672" = "25701K17672"; "" gives "K".
// The value sent is the 40 lower-case hex digits of the SHA-1 of that text.
// Neither the key nor the text nor the token is ever logged. Pure; any
// thread.

#include <string>

namespace zrcommon {

std::string storyResultSealText(const std::string& battleKey);

} // namespace zrcommon
