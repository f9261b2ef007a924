#pragma once
// Fades the target from its current opacity up to 255. Main thread only.

#include "gx/actions/FadeTo.h"

namespace gx {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A FadeOut of the same duration.
    FadeTo* reverse() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace gx
