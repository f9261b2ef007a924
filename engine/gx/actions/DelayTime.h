#pragma once
// Does nothing for a duration: a pause inside a sequence. Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float) override {}
    DelayTime* clone() const override { return create(m_duration); }
    // The same pause.
    DelayTime* reverse() const override { return create(m_duration); }

protected:
    explicit DelayTime(float duration) { initWithDuration(duration); }
};

} // namespace gx
