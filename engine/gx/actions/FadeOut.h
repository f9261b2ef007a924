#pragma once
// Fades the target from its current opacity down to 0. Main thread only.

#include "gx/actions/FadeTo.h"

namespace gx {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A FadeIn of the same duration.
    FadeTo* reverse() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace gx
