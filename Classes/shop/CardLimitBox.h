#pragma once
// The scouts' card-limit box on the shared message box: with the commander
// building at its top level (20) only "OK"; below it a red note that the
// building raises the limit, "OK" and the upgrade button. The target's
// handlers take the box's buttons (ok may be null: the box only closes).
// Static members only; main thread only.

#include "gx/core/Selectors.h"

namespace gx {
class Ref;
}

class CardLimitBox {
public:
    static constexpr int kTopCommanderLevel = 20;

    static void Show(gx::Ref* target, gx::ControlFn ok, gx::ControlFn upgrade);
};
