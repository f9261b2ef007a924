#pragma once
// A fault the stand-in server injects into the replies of one endpoint. A
// fault is used once unless made persistent with always(). A plain value.

#include <cstddef>
#include <string>

namespace zrserver {

struct Fault {
    enum class Kind {
        Delay,    // hold the reply for `seconds` (interruptible), then answer normally
        Status,   // answer `status` with `body` (404 and 500 with a JSON body)
        NotJson,  // answer 200 with `body`, which is not JSON
        CutBody,  // send status, headers and `keepBytes` of the normal reply, then close
        Drop,     // close the connection without any reply
        Redirect, // answer 302 to `target`, a path on the same server
        Stall,    // send status, headers and `keepBytes` of the normal reply, hold the rest
                  // for `seconds` (interruptible, like Delay), then send it
    };

    Kind kind = Kind::Drop;
    double seconds = 0;
    int status = 0;
    std::string body;
    size_t keepBytes = 0;
    std::string target;
    bool persistent = false;
    // Requests to the path answered normally before the fault applies.
    int passes = 0;

    static Fault delay(double seconds);
    static Fault httpStatus(int status, std::string jsonBody = "{\"result\":1}");
    static Fault notJson(std::string text = "<html><body>Internal error</body></html>");
    static Fault cutBody(size_t keepBytes);
    static Fault drop();
    static Fault redirect(std::string path);
    static Fault stall(size_t keepBytes, double seconds);

    // The same fault, applied once `n` requests to the path have passed.
    Fault afterPasses(int n) const {
        Fault f = *this;
        f.passes = n;
        return f;
    }
    // The same fault, applied to every request until cleared.
    Fault always() const {
        Fault f = *this;
        f.persistent = true;
        return f;
    }
};

} // namespace zrserver
