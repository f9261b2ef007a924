#pragma once
// The coupon endpoint of the stand-in server, "/event/Event_SerialCode.php".
// It reads the code from "fm_serial_code" and answers from a table of codes
// (code to reply object):
//   - a code in the table answers its reply; one whose "result" is above 0
//     grants its reward once: every later try answers {"result": used};
//   - any other code, the empty one too, answers {"result": unknown}.
// Codes granted are kept in the state's "serial_codes_used" array. Any thread.

#include <map>
#include <string>

namespace zrserver {

class Server;

constexpr const char* kSerialCodePath = "/event/Event_SerialCode.php";

struct SerialCodeSetup {
    // Code to the reply's JSON text.
    std::map<std::string, std::string> codes;
    int unknown = -6300000;
    int used = -6310000;
};

void addSerialCodeRoute(Server& server, const SerialCodeSetup& setup);

} // namespace zrserver
