#pragma once
// How the workshop's screens talk to the server: a request posted on the
// shared client under the waiting layer (the busy box when the slot is
// taken), and its reply read back in the finish handler. The client holds
// the screen while the request is out and skips the hand-over when nothing
// else holds it any more. Main thread only.

#include "gx/core/Selectors.h"

#include <string>

struct cJSON;

namespace WorkshopRequest {

// True when sent; false after the busy box. With ownClientWhenBusy a busy
// shared client is stood in for by a client of its own first.
bool Send(gx::Ref* target, gx::ObjectFn finish, const char* path, const std::string& body,
          bool ownClientWhenBusy = false);
// In the finish handler: the waiting layer goes; the reply and its "result"
// when one came with a result, else null (nothing shown).
const cJSON* Reply(gx::Ref* sender, int& result);

} // namespace WorkshopRequest
