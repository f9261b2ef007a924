#pragma once
// Flips the target's visibility. Main thread only.

#include "gx/actions/ActionInstant.h"

namespace gx {

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    void update(float) override;
    ToggleVisibility* clone() const override;
    // Another toggle.
    ToggleVisibility* reverse() const override;

protected:
    ToggleVisibility() = default;
};

} // namespace gx
