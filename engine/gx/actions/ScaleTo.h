#pragma once
// Scales the target to a scale (the same on both axes, or x and y apart) over
// a duration; it ends exactly there. No reverse. Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // Null.
    ScaleTo* reverse() const override { return nullptr; }

protected:
    ScaleTo(float duration, float scaleX, float scaleY);

    float m_toX, m_toY;
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

} // namespace gx
