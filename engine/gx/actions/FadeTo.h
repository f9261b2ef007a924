#pragma once
// Fades the target's opacity from what it is to a value over a duration; it
// ends exactly there. No reverse. Main thread only.

#include "gx/actions/ActionInterval.h"

#include <cstdint>

namespace gx {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // Null.
    FadeTo* reverse() const override { return nullptr; }

protected:
    FadeTo(float duration, uint8_t opacity);

    uint8_t m_to;
    uint8_t m_start = 255;
};

} // namespace gx
