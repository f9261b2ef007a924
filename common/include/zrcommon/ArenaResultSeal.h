#pragma once
// The text an arena result report's token is the SHA-1 of: the battle key
// the start reply gave ("battle_time") with its characters (bytes)
// rearranged by one fixed rule and one digit for the outcome put in, which
// the client and the game server both apply, the client to seal its report
// and the server to tell which outcome the report claims:
//
//     the bytes of the key from the last one back to the first, with the
//     digit ('1' a victory, '0' a defeat) put in after the first half
//     (half the length, rounded down).
//
// "1700000123" won gives "32100" + "1" + "00071" = "32100100071"; "" lost
// gives "0". The value sent is the 40 lower-case hex digits of the SHA-1 of
// that text. Pure; any thread.

#include <string>

namespace zrcommon {

std::string arenaResultSealText(const std::string& battleKey, bool victory);

} // namespace zrcommon
