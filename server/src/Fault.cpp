/*
 * Builds the fault descriptions that a test hands to the server, one factory per kind. Each sets
 * the kind and just the fields that kind needs; the others keep their defaults.
 */
#include "zrserver/Fault.h"

namespace zrserver {

Fault Fault::delay(double seconds) {
    Fault f;
    f.kind = Kind::Delay;
    f.seconds = seconds;
    return f;
}

Fault Fault::httpStatus(int status, std::string jsonBody) {
    Fault f;
    f.kind = Kind::Status;
    f.status = status;
    f.body = std::move(jsonBody);
    return f;
}

Fault Fault::notJson(std::string text) {
    Fault f;
    f.kind = Kind::NotJson;
    f.body = std::move(text);
    return f;
}

Fault Fault::cutBody(size_t keepBytes) {
    Fault f;
    f.kind = Kind::CutBody;
    f.keepBytes = keepBytes;
    return f;
}

Fault Fault::drop() {
    Fault f;
    f.kind = Kind::Drop;
    return f;
}

Fault Fault::redirect(std::string path) {
    Fault f;
    f.kind = Kind::Redirect;
    f.target = std::move(path);
    return f;
}

// Sets both a byte count and a time, where cutBody sets only the first and delay only the second.
Fault Fault::stall(size_t keepBytes, double seconds) {
    Fault f;
    f.kind = Kind::Stall;
    f.keepBytes = keepBytes;
    f.seconds = seconds;
    return f;
}

} // namespace zrserver
