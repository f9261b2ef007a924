#pragma once
// The actions a sequence or spawn may hold: nulls are dropped and endless
// actions refused (with a log line naming `owner`), the rest retained in
// order. Main thread only.

#include "gx/actions/FiniteTimeAction.h"
#include "gx/core/RefVector.h"

#include <cstddef>

namespace gx {

RefVector<FiniteTimeAction> composableActions(FiniteTimeAction* const* first, size_t count,
                                              const char* owner);

} // namespace gx
