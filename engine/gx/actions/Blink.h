#pragma once
// Hides and shows the target `times` times over a duration (each blink: hidden
// for its first half, shown for its second). When it ends or is stopped the
// target's visibility is what it was at the start. Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;
    // The same blinking.
    Blink* reverse() const override;

protected:
    Blink(float duration, int times);

    int m_times;
    bool m_originalVisible = true;
};

} // namespace gx
