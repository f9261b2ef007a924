#pragma once
// Multiplies the target's scale by a factor (both axes, or x and y apart)
// over a duration. Main thread only.

#include "gx/actions/ScaleTo.h"

namespace gx {

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Scales by 1 / factor; null when a factor is 0.
    ScaleTo* reverse() const override;

protected:
    ScaleBy(float duration, float factorX, float factorY);
};

} // namespace gx
