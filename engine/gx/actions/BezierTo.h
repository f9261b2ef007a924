#pragma once
// Moves the target along a cubic Bezier path given in its parent's space; it
// ends exactly at endPosition. No reverse. Main thread only.

#include "gx/actions/BezierBy.h"

namespace gx {

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    // Null.
    BezierBy* reverse() const override { return nullptr; }

protected:
    BezierTo(float duration, const BezierConfig& config);

    BezierConfig m_toConfig;
};

} // namespace gx
