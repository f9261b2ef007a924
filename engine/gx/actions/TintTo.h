#pragma once
// Tints the target from its current colour to a colour over a duration; it
// ends exactly there. No reverse. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/core/Color.h"

namespace gx {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    // Null.
    TintTo* reverse() const override { return nullptr; }

protected:
    TintTo(float duration, const Color3B& to);

    Color3B m_to;
    Color3B m_start;
};

} // namespace gx
