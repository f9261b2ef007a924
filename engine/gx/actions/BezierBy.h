#pragma once
// Moves the target along a cubic Bezier path whose points are relative to
// where it starts; it ends exactly at start + endPosition. Moves that run at
// the same time on one node add up. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/actions/BezierConfig.h"

namespace gx {

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    // The same path run backwards from its end.
    BezierBy* reverse() const override;

protected:
    BezierBy(float duration, const BezierConfig& config);

    BezierConfig m_config;
    // Sets the path's point p; what other actions moved the node since the
    // last step is kept, so moves running together add up.
    void place(const Point& p);

    Point m_start;
    Point m_end;
    Point m_previous;
};

} // namespace gx
