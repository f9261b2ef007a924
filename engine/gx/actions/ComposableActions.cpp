/*
 * Filters a raw pointer array in one pass, so the result may be shorter than count, or empty.
 */
#include "gx/actions/ComposableActions.h"

#include "gx/actions/RepeatForever.h"
#include "gx/core/Log.h"

namespace gx {

RefVector<FiniteTimeAction> composableActions(FiniteTimeAction* const* first, size_t count,
                                              const char* owner) {
    RefVector<FiniteTimeAction> kept;
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* a = first[i];
        if (!a)
            continue;
        // The cast also matches classes derived from RepeatForever; an endless action has no
        // finite length to add to the whole.
        if (dynamic_cast<RepeatForever*>(a)) {
            log("%s: an endless action cannot be part of it; skipped", owner);
            continue;
        }
        kept.pushBack(a);
    }
    return kept;
}

} // namespace gx
