#pragma once
// Makes the target visible. Main thread only.

#include "gx/actions/ActionInstant.h"

namespace gx {

class Show : public ActionInstant {
public:
    static Show* create();

    void update(float) override;
    Show* clone() const override;
    // A Hide.
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

} // namespace gx
