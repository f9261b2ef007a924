#pragma once
// Base of the eases: runs an inner interval action over the same duration,
// with time reshaped by a curve that keeps 0 at 0 and 1 at 1. The ease retains
// its inner action. Subclasses give the curve. Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return m_inner; }
    // The reshaped time for t in 0..1.
    virtual float ease(float t) const = 0;

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

protected:
    // `inner` must be usable (see canWrap).
    explicit ActionEase(ActionInterval* inner);
    // False (with a log line) for a null or endless action.
    static bool canWrap(const ActionInterval* inner);

    ActionInterval* m_inner;
};

} // namespace gx
