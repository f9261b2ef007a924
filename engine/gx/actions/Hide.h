#pragma once
// Makes the target invisible. Main thread only.

#include "gx/actions/ActionInstant.h"

namespace gx {

class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float) override;
    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

} // namespace gx
