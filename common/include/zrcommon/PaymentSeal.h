#pragma once
// The text a purchase report's integrity value is the SHA-1 of: the store's
// order id with its characters (bytes) rearranged by one fixed rule, which the
// client and the game server both apply, the client to seal the report and
// the server to check it:
//
//     the bytes at odd positions (1, 3, 5, ... counting from 0) in order,
//     then the bytes at even positions from the last one back to the first.
//
// "GPA.1234" gives "P.24" + "31AG" = "P.2431AG"; "" gives "". The value sent
// is the 40 lower-case hex digits of the SHA-1 of that text. Pure; any thread.

#include <string>

namespace zrcommon {

std::string paymentSealText(const std::string& orderId);

} // namespace zrcommon
